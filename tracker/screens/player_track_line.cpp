// Track lines and meters of the player screen.
#include "tracker/screens/player_track_line.h"

#include <algorithm>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "platform/opl/speakers.h"
#include "tracker/screens/pattern_cell_text.h"
#include "tracker/sound/effect_tables.h"

namespace marvolt {

namespace {
// Turns one track's replay state into its text spans and its stereo meter, and decides on which
// passes that meter is drawn. Everything here is computed from the arguments: the caller keeps
// vuShown between passes and hands it in again. One colour, chosen from the key and trigger state,
// runs through the whole text line, while the meter cells are coloured by their distance from the
// centre.
constexpr uint8_t kIdleFg = colour::kPatternBackground, kStruckFg = colour::kWhite,
                  kSoundingFg = colour::kYellow;
constexpr uint8_t kFieldBg = colour::kPatternBackground;
constexpr int kShortNameWidth = 10;
constexpr int kMeterCentre = 14;
constexpr uint8_t kTwoOpBar = 0xC4, kFourOpBar = 0xC5, kMeterRest = 0xFB,
                  kMeterRestFg = colour::kBackgroundLight;

// Green near the centre, yellow, then red at the ends.
uint8_t meterColour(int distance) {
    // Distances 1 to 4 are green, 5 to 7 yellow and 8 upwards red.
    if (distance <= 4) return colour::kGreen;
    if (distance <= 7) return colour::kYellow;
    return colour::kRed;
}

std::string textOf(const auto& chars) {
    return std::string(chars.begin(), chars.end());
}
} // namespace

uint8_t trackLineColour(const TrackState& state) {
    // The key state is tested first, so a track marked as triggered still shows the idle colour
    // while no key is on.
    if (!state.keyOn) return kIdleFg;
    return state.triggered ? kStruckFg : kSoundingFg;
}

std::string noteText(unsigned note) {
    const auto name = noteName(static_cast<uint8_t>(note));
    // The octave is the note's block (bits 4-6), one digit, as the chip plays it.
    return {static_cast<char>(name[0]), static_cast<char>(name[1]),
            static_cast<char>('0' + ((note >> 4) & 7))};
}

std::string effectShortName(uint8_t effect) {
    std::string name = effectName(effect).shortName;
    // Pads or cuts to exactly ten characters, so a short name fully covers a longer one drawn
    // before it.
    name.resize(kShortNameWidth, ' ');
    return name;
}

TextSpans trackLineSpans(const TrackState& state, const Song& song, int track) {
    const uint8_t c = trackLineColour(state);
    const int y = playerTrackRow(track);
    // Keeps the index within the table. A number above kInstrumentSlots is still printed as it is,
    // but with the name of slot 1 beside it.
    const int slot = state.instrument <= kInstrumentSlots ? state.instrument : 1;
    return {
        {26, y, noteText(state.note), c, colour::kBackgroundDark},
        {30, y, padTwo(decimal(state.instrument)) + ":", c, kFieldBg},
        {33, y, textOf(song.instruments[static_cast<size_t>(slot)].longName), c, kFieldBg},
        {62, y, effectShortName(state.effect), c, kFieldBg},
    };
}

std::array<ScreenCell, 2 * kFullMeter> meterCells(uint8_t outputBits, uint8_t vuA, uint8_t vuB,
                                                  bool fourOp, int row) {
    // The meter follows the speakers: each half shows the level of the output its speaker plays.
    const auto shown = [&](uint8_t output) {
        const uint8_t vu = output == opl::kOutputA ? vuA : vuB;
        // An output the track does not send to reads as 0 whatever its level. The cap keeps a
        // level above kFullMeter from counting as more than a full half.
        return (outputBits & output) ? std::min(vu, kFullMeter) : uint8_t{0};
    };
    const uint8_t left = shown(opl::kLeftSpeaker), right = shown(opl::kRightSpeaker);
    const uint8_t bar = fourOp ? kFourOpBar : kTwoOpBar;
    std::array<ScreenCell, 2 * kFullMeter> cells{};
    for (int k = 1; k <= kFullMeter; ++k) {
        const auto cell = [&](int col, uint8_t level) {
            // With level 3 the cells at distances 1 to 3 are lit and the others get the rest
            // character. Unlit cells are written too, which is what erases a higher level from an
            // earlier pass.
            return k <= level ? ScreenCell{col, row, bar, meterColour(k), kFieldBg}
                              : ScreenCell{col, row, kMeterRest, kMeterRestFg, kFieldBg};
        };
        // Left of the centre the left speaker's level, right of it the right speaker's.
        cells[static_cast<size_t>(k - 1)] = cell(kMeterCentre - k, left);
        cells[static_cast<size_t>(kFullMeter + k - 1)] = cell(kMeterCentre + k, right);
    }
    return cells;
}

MeterDecision meterDrawnThisPass(bool beatPass, bool triggered, bool vuShown) {
    // Without a trigger the mark is dropped, so the next struck note gets its meter at once
    // instead of waiting for a beat.
    if (!triggered) return {.drawn = beatPass, .vuShown = false};
    const bool drawn = beatPass || !vuShown;
    // For a note struck off the beat the first pass draws and sets the mark; the following passes
    // draw nothing until a beat comes, while the mark stays set.
    return {.drawn = drawn, .vuShown = vuShown || drawn};
}

} // namespace marvolt
