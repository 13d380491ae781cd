// The settings section: its lines with their labels and marks, the Left and Right keys and the
// register writes a change implies (BDh depths, 105h OPL3 mode).
#pragma once
#include <cstdint>

#include "tracker/screens/register_write.h"
#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"

namespace marvolt {

enum SettingsLine : int {
    kBaseSpeedLine = 19, // shown only, never selected
    kInitialSpeedLine = 20,
    kOpl3Line = 21,
    kStereoLine = 22,
    kFlipStereoLine = 23,
    kRhythmLine = 24, // selectable, but no key changes it
    kTremoloLine = 25,
    kVibratoLine = 26,
};
inline constexpr int kFirstSettingsLine = kInitialSpeedLine;
inline constexpr int kLastSettingsLine = kVibratoLine;
inline constexpr int kSettingsColumn = 66;

inline constexpr uint8_t kSwitchOnMark = 0xE4;
inline constexpr uint8_t kSwitchOffMark = 0xE3;
inline constexpr uint8_t switchMark(bool on) {
    return on ? kSwitchOnMark : kSwitchOffMark;
}

// Left: the initial speed one lower (wrapping); other lines change nothing. Sets `modified`.
void settingsLeft(Song& song, int line);
// Right: the line's change, then on every line the depth register image, the stereo table and
// the writes of BDh and 105h, in that order. Sets `modified`.
RegisterWrites settingsRight(Song& song, bool& flipStereo, int line);

// Lines 17..26: the heading, labels, the speed digits and the six marks.
TextSpans settingsLines(const SongSettings& settings, bool flipStereo, bool opl3Present);
// What a key redraws: the speed digits and the six marks.
TextSpans settingsValues(const SongSettings& settings, bool flipStereo);

} // namespace marvolt
