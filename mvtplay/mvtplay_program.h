// mvtplay as a function: arguments in, exit code out, with its streams and terminals handed in,
// so that the whole program runs in-process under test.
#pragma once
#include <ostream>
#include <span>
#include <string>

namespace marvolt::mvtplay {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // a file could not be played, rendered or read
inline constexpr int kExitUsage = 2;   // the command line was refused
inline constexpr int kExitSignalBase = 128;
inline constexpr int kExitInterrupted = kExitSignalBase + 2; // Ctrl+C, as after SIGINT

struct ProgramIo {
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false; // the live status line goes to `out` only then
    bool errIsTerminal = false; // the render progress bar goes to `err` only then
    int keyFd = -1;             // the terminal the live player reads keys from; -1 for none
};

// `args` without the program name.
int runMvtplay(std::span<const std::string> args, const ProgramIo& io);

// Text from outside (a file name) as it may go to `out` or `err`: on a terminal with its
// control bytes shown as "?", otherwise as it is.
std::string forOut(const ProgramIo& io, const std::string& text);
std::string forErr(const ProgramIo& io, const std::string& text);
// "mvtplay: TEXT" as one line on `err`.
void complain(const ProgramIo& io, const std::string& text);

} // namespace marvolt::mvtplay
