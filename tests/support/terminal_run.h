// Runs a built program with a pseudo-terminal as its standard input, output and error, the way
// a user at a terminal runs it, and collects what the terminal shows (the line discipline turns
// "\n" into "\r\n"). Optional keys are typed once the terminal shows a given text (and a pause
// has passed); the run is cut after a time limit.
#pragma once
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/patience.h"

namespace marvolt::testing {

struct TerminalResult {
    int exitCode = -1; // -1: ended by a signal or cut off
    int signal = 0;
    std::string shown;
};

struct TerminalInput {
    std::string keys;       // typed once `afterShown` was shown and `afterMs` have passed
    std::string afterShown; // empty: at once
    int afterMs = 0;
    int limitMs = static_cast<int>(kPatience.count()) * 1000; // then the program is killed
    std::vector<std::string> environment = {"MARVOLT_DISPLAY=none", "SDL_AUDIODRIVER=dummy"};
};

inline TerminalResult runOnTerminal(const std::string& dir, const std::vector<std::string>& argv,
                                    const TerminalInput& input = {}) {
    TerminalResult r;
    // Everything the child needs is made before the fork: it only calls chdir and exec.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env; // ours first: the first of two equal names counts
    for (const std::string& e : input.environment) env.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    env.push_back(nullptr);
    int master = -1;
    struct winsize size {};
    size.ws_row = 50;
    size.ws_col = 120;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return r;
    if (child == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        ::execve(args[0], args.data(), env.data());
        ::_exit(127);
    }
    const auto start = std::chrono::steady_clock::now();
    bool typed = input.keys.empty();
    for (;;) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        if (!typed && ms >= input.afterMs && r.shown.find(input.afterShown) != std::string::npos) {
            (void)!::write(master, input.keys.data(), input.keys.size());
            typed = true;
        }
        if (ms > input.limitMs) {
            ::kill(child, SIGKILL);
            break;
        }
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break; // EIO: the program and everything it started have closed the terminal
        r.shown.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

} // namespace marvolt::testing
