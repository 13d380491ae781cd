// The effect commands: what each of the 21 does to its Track on every timer tick.
#pragma once
#include <cstdint>

namespace marvolt {

// Runs command `command` (the Track's effect) for Track 1..18 on channel `channel`.
// Called by the timer tick after the row; commands above 21 only mark the effect as active.
void runEffect(uint8_t command, int track, int channel);

} // namespace marvolt
