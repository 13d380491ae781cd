// Runs a built program in a directory with standard input from a string; returns what it did.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/patience.h"

namespace marvolt::testing {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string builtProgram(const std::string& name) {
    return std::string(MARVOLT_BUILD_DIR) + "/" + name;
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program gets no screen (keys from standard input), a dummy audio device and no MIDI.
inline ProgramResult runProgram(const std::string& dir, const std::string& commandLine,
                                const std::string& input = "") {
    const std::string in = dir + "/.stdin", out = dir + "/.stdout", err = dir + "/.stderr";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command =
        "cd '" + dir +
        "' && MARVOLT_DISPLAY=none SDL_AUDIODRIVER=dummy MARVOLT_MIDI=none timeout " +
        std::to_string(kPatience.count()) + " " + commandLine + " <'" + in + "' >'" + out +
        "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    ProgramResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    std::remove(in.c_str());
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

} // namespace marvolt::testing
