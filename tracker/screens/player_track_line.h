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

// A track's meter on columns 4..13 and 15..24, counted outwards from the centre at column 14:
// output B's level (vuB) on the left, output A's (vuA) on the right, each only while the
// track's output bits send to it and never past kFullMeter. A lit cell is the bar character
// (C5h for a four-operator voice, else C4h) in the colour of its distance from the centre; the
// rest are FBh in 1 on 2.
std::array<ScreenCell, 2 * kFullMeter> meterCells(uint8_t outputBits, uint8_t vuA, uint8_t vuB,
                                                  bool fourOp, int row);

struct MeterDecision {
    bool drawn = false;
    bool vuShown = false; // the track's vuShown for the next pass
};
// A track's meter is drawn on every beat pass, and once for a freshly struck note: `vuShown`
// marks the struck note whose meter is already on the screen.
MeterDecision meterDrawnThisPass(bool beatPass, bool triggered, bool vuShown);

} // namespace marvolt
