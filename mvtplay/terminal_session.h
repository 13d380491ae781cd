// The terminal while the live player runs: raw input (keys one by one, no echo, Ctrl+C as a
// key) and the quit signals caught as a flag, both undone when the session ends - normally, by
// an exception, or after a signal, since the signal only asks the player loop to return.
#pragma once
#include <signal.h>
#include <termios.h>

#include <string>

namespace marvolt::mvtplay {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT set a flag instead of ending the program while this lives.
class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool requested();
    static int signalNumber(); // the signal that asked, 0 for none

  private:
    struct ::sigaction previous_[4] = {};
};

class RawTerminal {
  public:
    // Does nothing when `fd` is not a terminal, or not ours (a player in the background).
    explicit RawTerminal(int fd);
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    bool active() const { return active_; }
    // Waits up to `timeoutMs` for input and returns what came (empty when nothing did).
    std::string read(int timeoutMs);

  private:
    int fd_ = -1;
    bool active_ = false;
    termios saved_{};
};

} // namespace marvolt::mvtplay
