// Owning the terminal: raw mode, alternate screen, no line wrap, and handing all of it back
// on every way out (normal return, exit(), fatal signals).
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
    // Gives the terminal back as it was; safe to call more than once.
    void leave();
    bool active() const { return active_; }

    // True once after the terminal changed size (and on the first call after enter()).
    static bool takeResized();

  private:
    bool active_ = false;
};

} // namespace pc
