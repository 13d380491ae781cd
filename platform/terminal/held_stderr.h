// Standard error held back while a full-screen frontend owns the terminal: libraries print
// there (alsa-lib's "ALSA lib ..." lines while SDL looks for a sound card), which would run
// over the screen. The lines go out once the terminal is handed back, each distinct one once.
#pragma once
#include <string>

namespace pc {

// Only one holds standard error at a time.
class HeldStandardError {
  public:
    HeldStandardError() = default;
    ~HeldStandardError() { release(); }
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;

    // Sends file descriptor 2 to an unnamed temporary file; false (and nothing held) when no
    // such file can be made.
    bool hold();
    // Puts standard error back and writes what was held, each distinct line once, in the
    // order the lines first came. Safe to call more than once.
    void release();
    bool holding() const { return holding_; }

  private:
    bool holding_ = false;
};

// The distinct lines of `text` in the order they first came, each with its line end (a last
// line without one gets one).
std::string distinctLines(const std::string& text);

// For fatal signal handlers: standard error back at once, what was held left behind, so that
// a crash report reaches the terminal. Async-signal-safe.
void restoreStandardErrorNow();

} // namespace pc
