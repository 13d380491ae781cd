// Owning the terminal: raw mode, alternate screen, no line wrap, and handing all of it back
// on every way out (normal return, exit(), fatal signals).
//
// Two ways to hold it:
//   - full screen (enter): the terminal frontend draws the whole screen and parses the keys;
//   - keys only (enterKeysOnly): for a line-printing program that reads single keys, such as
//     a player with a live status line:
//
//         pc::TerminalSession terminal;
//         std::string why;
//         terminal.enterKeysOnly(STDIN_FILENO, why); // false: no keys, the program still runs
//         pc::QuitSignals quit;                      // see quit_signals.h; made after the session
//         pc::TerminalInputParser parser;            // input_parser.h: bytes to BIOS keys
//         while (!quit.requested()) {
//             parser.feed(terminal.readInput(20));   // waits up to 20 ms
//             if (!parser.waiting()) ... parser.takeKeys() ...
//         }
//
//     Output stays as it was (no alternate screen, newlines still return the carriage), so
//     the program keeps printing with ordinary writes. The terminal comes back when the
//     session is dropped, on exit() and on a fatal signal.
//
// In both ways a stop from outside (kill -TSTP) gives the terminal back before the process
// stops, and takes it again when it continues (fg, SIGCONT).
#pragma once
#include <string>

namespace pc {

// Only one session holds the terminal at a time: the signal handlers that restore it work
// from process-wide copies of the saved state.
class TerminalSession {
  public:
    TerminalSession() = default;
    ~TerminalSession() { leave(); }
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Takes over the terminal on `inFd` (input, termios) and `outFd` (output).
    // ISIG is off, so that Ctrl+C, Ctrl+Z and Ctrl+\ reach the program as keys.
    bool enter(int inFd, int outFd, std::string& error);
    // Keys one by one without echo, Ctrl+C as the key 03h, and nothing else changed. Refused
    // when `inFd` is not a terminal, or when this process runs in the background (changing
    // the terminal from there would stop it).
    bool enterKeysOnly(int inFd, std::string& error);
    // Gives the terminal back as it was; safe to call more than once.
    void leave();
    bool active() const { return active_; }

    // Waits up to `timeoutMs` for input and returns the bytes that came ("" when none did).
    // Without the terminal it only lets the time pass, so a polling loop stays idle.
    std::string readInput(int timeoutMs);

    // True once after the terminal changed size (and on the first call after enter()).
    static bool takeResized();
    // True once after the program was stopped (SIGTSTP) and continued: the terminal was given
    // back meanwhile and has just been taken again, so whatever it showed is gone.
    static bool takeContinued();

  private:
    bool take(int inFd, int outFd, bool fullScreen, std::string& error);

    bool active_ = false;
    int inFd_ = -1;
};

} // namespace pc
