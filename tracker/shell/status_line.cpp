// The status line's message and the countdown the timer tick shares with it.
#include "tracker/shell/status_line.h"

#include "common/textui/colour_roles.h"
#include "platform/machine.h"

namespace marvolt {

namespace {
constexpr uint8_t kStatusTicks = 200;
constexpr int kTextColumn = 3;
} // namespace

void StatusLine::erase() {
    screen_.fillRow(kStatusRow, colour::kBackgroundLight, colour::kBackgroundLight);
}

void StatusLine::show(const Text& text, uint8_t fg, uint8_t bg) {
    pc::InterruptsOff lock(screen_.machine()); // the tick erases this row and counts the timer
    if (state_.enabled) {
        erase();
        screen_.writeAt(kTextColumn, kStatusRow, text, fg, bg);
    }
    state_.timer = kStatusTicks;
}

void StatusLine::setEnabled(bool on) {
    pc::InterruptsOff lock(screen_.machine());
    state_.enabled = on;
}

bool StatusLine::enabled() {
    pc::InterruptsOff lock(screen_.machine());
    return state_.enabled;
}

uint8_t StatusLine::ticksLeft() {
    pc::InterruptsOff lock(screen_.machine());
    return state_.timer;
}

void StatusLine::forget() {
    pc::InterruptsOff lock(screen_.machine());
    state_.timer = 0;
}

void StatusLine::tick() {
    if (state_.timer == 0) return;
    --state_.timer;
    if (state_.timer == 1 && state_.enabled) erase();
}

} // namespace marvolt
