// The 50 Hz replay timer: PIT programming, the interrupt 8 handler and its installation.
#pragma once

namespace marvolt {

// on: 50 Hz for the replay; off: the standard rate (divisor FFFFh).
void setTimerRate(bool on);
// The timer interrupt handler: clocks, status line, chaining, and the replay while playing.
void timerTick();
// Start-up: 50 Hz, then the vector 8 handler saved into previousTimerHandler and timerTick
// installed.
void installTimer();
// Shutdown: the standard rate, then the saved handler put back.
void removeTimer();

} // namespace marvolt
