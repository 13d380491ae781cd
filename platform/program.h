// Runs one DOS program on a fresh emulated PC with the right frontend, sound card and audio.
#pragma once
#include <functional>
#include <string>

namespace pc {

struct ProgramOptions {
    std::string name;       // for messages on standard error
    bool usesScreen = true; // full-screen programs get a window or the terminal
    bool usesSound = false; // the tracker gets an OPL card and audio output
};

class Machine;

// The body runs on the program's machine and returns its exit code or ends through
// Machine::exit. The frontend is restored and the program's standard output is written out
// before this returns, on every way out.
int runProgram(int argc, char** argv, const ProgramOptions& options,
               const std::function<int(Machine&)>& body);

} // namespace pc
