// The row sequencer: reads one row of the current Pattern into the Tracks' replay state and the
// chip, and walks the order list at the end of a Pattern.
#pragma once

namespace marvolt {

// Called by the timer tick when the speed counter runs out.
void processRow();

} // namespace marvolt
