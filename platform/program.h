// Runs one DOS program on a fresh emulated PC with the right frontend, sound card and audio.
#pragma once
#include <functional>
#include <string>

namespace pc {

struct ProgramOptions {
    std::string name;       // for messages on standard error
    bool usesScreen = true; // full-screen programs get a window or the terminal
    bool usesSound = false; // the tracker gets an OPL card and audio output
    bool usesMidi = false;  // an MPU-401 at 330h fed by the host's MIDI input port "Marvolt"
};

class Machine;

// The body runs on the program's machine and returns its exit code or ends through
// Machine::exit. SIGINT, SIGTERM, SIGHUP and SIGQUIT end it through its key waits
// (ProgramHangUp; a body that does not catch it ends with 128 + the signal, or 0 at the end of
// its input). The frontend is restored and the program's standard output and error notes are
// written out before this returns, on every way out. An unknown MARVOLT_DISPLAY, and for a
// program with sound a MARVOLT_AUDIO_FRAMES outside 64..4096, is refused with exit code 2
// before anything starts.
int runProgram(int argc, char** argv, const ProgramOptions& options,
               const std::function<int(Machine&)>& body);

} // namespace pc
