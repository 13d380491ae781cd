// Returning parts of the tracker's Song to the new-song state, with the shared editor state,
// the chip registers and the replay state that go with them.
#pragma once

namespace marvolt {

// Every Cell empty; currentPattern 0 and songFileName blank; the status panel redrawn.
void clearPatterns();
// Slots 1..100 empty; the registers of editInstrument 0 (its names stay); the panel redrawn.
void clearInstruments();
// Track setup, settings, order list, texts and message as in a new song; registers 104h and
// BDh written 0; the replay speed 6 and every TrackState at its play-start values.
void resetSongSetup();

} // namespace marvolt
