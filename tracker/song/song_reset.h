// The new-song state of a Song's fields, without the chip, the replay or the screen: used by the
// clearing operations and by the tools and tests that build songs on their own.
#pragma once
#include <memory>

#include "tracker/song/song.h"

namespace marvolt {

// Every Cell of every allocated Pattern empty.
void emptyPatterns(Song& song);
// Slots 1..100 hold the empty Instrument.
void blankInstruments(Song& song);
// Track setup, order list, texts, message, four-operator voices, depths and speed as in a new
// song; stereo, opl3, rhythm, positionBits and the Tracks' enabled flags stay.
void resetSetupFields(Song& song);

// A Song of its own, Patterns allocated, in the state a load starts from.
std::unique_ptr<Song> makeNewSong();

} // namespace marvolt
