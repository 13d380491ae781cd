// The status line on row 14: a message shown for 200 ticks, then erased by the timer tick.
#pragma once
#include <cstdint>

#include "common/textui/text_screen.h"

namespace marvolt {

inline constexpr int kStatusRow = 14;

struct StatusLineState {
    bool enabled = true; // off while a screen uses row 14 for itself; the tick leaves it then
    uint8_t timer = 0;   // ticks left for the message; 0 = none pending
};

// The tick counts the message down and erases it, so every access but tick() takes the
// interrupt lock; tick() runs inside the tick, which holds it.
class StatusLine {
  public:
    explicit StatusLine(TextScreen& screen) : screen_(screen) {}
    StatusLine(const StatusLine&) = delete;
    StatusLine& operator=(const StatusLine&) = delete;

    StatusLineState& state() { return state_; }

    // Row 14 in 1 on 1 with the text at column 3 (while enabled); the timer restarts either way.
    void show(const Text& text, uint8_t fg, uint8_t bg);
    void setEnabled(bool on);
    bool enabled();
    uint8_t ticksLeft();
    // No message pending: what a cleared screen starts with.
    void forget();
    // The tick's part: counts the message down and erases it at 1. The caller holds the lock.
    void tick();

  private:
    void erase();

    TextScreen& screen_;
    StatusLineState state_;
};

} // namespace marvolt
