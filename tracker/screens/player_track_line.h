// The player screen's line of one track: note, instrument and effect in the track's colour, and
// the stereo meter beside them.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "tracker/screens/screen_cell.h"
#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"
#include "tracker/sound/replay_state.h"

namespace marvolt {

inline constexpr int playerTrackRow(int track) {
    return track + 11;
}

// 2 while no key is on, else 15 on the row the note was struck and 12 after it.
uint8_t trackLineColour(const TrackState& state);
// Note name and octave digit of a note byte; semitone 0, 13 and 15 read as two FAh.
std::string noteText(unsigned note);
// The effect's 10-character short name; blanks for 0 and any number above 21.
std::string effectShortName(uint8_t effect);

// Note at column 26, instrument number and name at 30 and 33, effect at 62.
TextSpans trackLineSpans(const TrackState& state, const Song& song, int track);

// The two halves of a meter, each a level 0..10 counted outwards from the centre at column 14.
struct MeterLevels {
    uint8_t left = 0;
    uint8_t right = 0;
    bool operator==(const MeterLevels&) const = default;
};
inline constexpr uint8_t kMeterCells = 10;
// The levels a track's output bits let through.
MeterLevels meterLevels(uint8_t outputBits, uint8_t vuA, uint8_t vuB);
// Columns 4..13 and 15..24: the bar character (C5h for a four-operator voice, else C4h) in the
// colour of its distance from the centre, the rest FBh in 1 on 2.
std::array<ScreenCell, 2 * kMeterCells> meterCells(MeterLevels levels, bool fourOp, int row);

// Whether a track's meter is drawn in this pass: on every beat pass, and once for a freshly
// struck note. Keeps the track's `vuShown` as the meter's rules want it.
bool meterDrawnThisPass(bool beatPass, bool triggered, bool& vuShown);

} // namespace marvolt
