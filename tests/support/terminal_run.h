// Runs a built program with a pseudo-terminal of 120x50 as its standard input, output and error,
// the way a user at a terminal runs it, and collects all the terminal shows (the line
// discipline turns "\n" into "\r\n"). Optional keys are typed once the terminal shows a given
// text; a program still running after the patience is killed.
#pragma once
#include <string>
#include <vector>

#include "tests/support/program_job.h"

namespace marvolt::testing {

struct TerminalResult {
    int exitCode = -1; // -1: ended by a signal or cut off
    int signal = 0;
    std::string shown;
};

struct TerminalInput {
    std::string keys;       // typed once `afterShown` was shown
    std::string afterShown; // empty: at once
    std::vector<std::string> environment = {"MARVOLT_DISPLAY=none", "SDL_AUDIODRIVER=dummy"};
};

inline TerminalResult runOnTerminal(const std::string& dir, const std::vector<std::string>& argv,
                                    const TerminalInput& input = {}) {
    ProgramJob job(dir, argv,
                   JobOptions{.onTerminal = true, .environment = input.environment, .cols = 120});
    TerminalResult r;
    if (!job.started()) return r;
    if (!input.keys.empty() && job.waitForOutput(input.afterShown)) job.type(input.keys);
    const int code = job.waitExit();
    r.signal = job.endingSignal();
    r.exitCode = r.signal == 0 ? code : -1;
    r.shown = job.shownToTheEnd();
    return r;
}

} // namespace marvolt::testing
