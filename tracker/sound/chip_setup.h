// Putting the chip into a known state: start-up initialisation, the exit reset and the start-up
// voice of the first bank's channels.
#pragma once

namespace marvolt {

void initChip();          // clears both banks, sets the start values and OPL3 mode
void resetChip();         // clears both banks and leaves OPL3 mode
void loadDefaultVoices(); // the start-up voice in channels 1..9

} // namespace marvolt
