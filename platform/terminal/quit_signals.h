// The quit signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) as a request to end, for a program that
// winds down in its own time (stops its sound, prints its last line) instead of dying at once.
#pragma once
#include <signal.h>

#include <array>

namespace pc {

// While one lives, a quit signal only sets the request. It nests with TerminalSession: make
// it after entering the session and drop it first (plain scopes do that), and the session's
// own handlers also take a quit signal as the request while it lives.
class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool requested();
    static int signalNumber(); // the signal that asked, 0 for none
    // Becomes readable when a quit signal is noted, whichever thread took it: a wait that
    // blocks on its input polls this as well. -1 before the first QuitSignals.
    static int wakeFd();

  private:
    std::array<struct ::sigaction, 4> previous_{};
};

// For signal handlers: records `signal` (and wakes wakeFd) and returns true when it is a quit
// signal and a QuitSignals lives. Async-signal-safe.
bool noteQuitRequest(int signal);

} // namespace pc
