// The channel table's rules: usage labels and marks, joining voice pairs into four-operator
// voices, stereo positions and their output bits, and the rebuild of the derived track fields.
#pragma once
#include <cstdint>
#include <string>

#include "tracker/screens/register_write.h"
#include "tracker/song/song.h"

namespace marvolt {

inline constexpr int kUsageLabelWidth = 18;

// The 18-character label of voice 1..21 (any other number reads as voice 21's dashes).
const char* usageLabel(int voice);
// The voice is in four-operator mode (false for a number outside 1..21).
bool voiceIsJoined(const SongSettings& settings, int voice);
// The track's voice is in four-operator mode.
bool trackIsFourOp(const Song& song, int track);
// "4OP " when the track's voice is joined, else " 2OP".
std::string trackTypeLabel(const Song& song, int track);
// The voice can be joined with its partner (voices 1..6 and 12..17).
bool isFourOpVoice(int voice);

// "T": joins or splits the pair of the track's voice. Register 104h is written in every case,
// also for a voice without a pair.
RegisterWrites toggleFourOp(Song& song, int track);
// "S": the next stereo position (2 wraps to 0); returns the C0h output bits the track's replay
// state takes at once.
uint8_t cycleStereo(Song& song, int track);
// positionBits from the stereo switch and flipStereo.
void computeStereoTable(SongSettings& settings, bool flipStereo);
// channel, kind and fourOp of every track from its voice.
void rebuildTrackSetup(Song& song);

} // namespace marvolt
