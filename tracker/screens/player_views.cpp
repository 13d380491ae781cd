// Values and Track-18 views of the player screen.
#include "tracker/screens/player_views.h"

#include <algorithm>
#include <array>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "tracker/screens/pattern_cell_text.h"
#include "tracker/screens/track_setup.h"

namespace marvolt {

namespace {
constexpr std::array<const char*, 3> kViewNames = {"Notedots", "Values  ", "Track-18"};
constexpr uint8_t kFourOpFg = colour::kFourOpTrack, kCommandFg = colour::kBar16Selected;
constexpr uint8_t kBar16Bg = colour::kBar16, kBar4Bg = colour::kBar4,
                  kRowBg = colour::kPatternBackground;
constexpr char kCellBar = '\xB3', kDot = '\xFA';
constexpr int kWindowTop = 32, kWindowBottom = 48, kPlayingRow = 41;
constexpr int kRowsBeforePlaying = kPlayingRow - kWindowTop; // 9
constexpr int kBlankedWidth = 78;
constexpr char kEffectLetters[] = " ABCDEFGHIJKLMNOPQRSTU";
constexpr int kLastLetteredEffect = 21;

uint8_t rowBackground(int row, int playRow) {
    if (row % 16 == 0 || row == playRow - 1) return kBar16Bg;
    return row % 4 == 0 ? kBar4Bg : kRowBg;
}

// A note or the note-cut mark: name, octave digit (FAh above octave 7) and the bar.
std::string noteCellText(uint8_t note) {
    const auto name = noteName(note);
    const int octave = note >> 4;
    return {static_cast<char>(name[0]), static_cast<char>(name[1]),
            octave <= 7 ? static_cast<char>('0' + octave) : kDot, kCellBar};
}

// Without a note: the effect letter and parameter, or the volume as typed, or three dots.
void commandCell(TextSpans& spans, const Cell& cell, int col, int row, uint8_t fg, uint8_t bg) {
    if (cell.effect != 0) {
        // A number above 21 from a file has no letter, as in the pattern editor.
        const char letter = cell.effect <= kLastLetteredEffect ? kEffectLetters[cell.effect] : ' ';
        spans.push_back({col, row, letter + hexByte(cell.param), kCommandFg, bg});
    } else if (cell.volume > 99) {
        spans.push_back({col, row, std::string(3, kDot), fg, bg});
    } else {
        // The volume as typed, 63 minus the stored attenuation, read as the pattern editor does.
        spans.push_back({col, row, " " + padTwo(decimal(~cell.volume & 63)), kCommandFg, bg});
    }
    spans.push_back({col + 3, row, std::string(1, kCellBar), fg, bg});
}

void patternRow(TextSpans& spans, const Pattern* pattern, int r, int playRow, const Song& song,
                int screenRow) {
    static const Cell kEmptyCell{};
    if (r >= kRows) {
        spans.push_back({1, screenRow, "  ", colour::kWhite, colour::kBackgroundDark});
        for (int k = 1; k <= kTracks; ++k)
            spans.push_back({4 * k, screenRow, "    ", kRowBg, colour::kBackgroundDark});
        return;
    }
    spans.push_back({1, screenRow, padTwo(decimal(r)), colour::kWhite, colour::kBackgroundDark});
    const uint8_t bg = rowBackground(r, playRow);
    for (int k = 1; k <= kTracks; ++k) {
        const Cell& cell = pattern ? pattern->at(k, r) : kEmptyCell;
        const uint8_t fg = trackIsFourOp(song, k) ? kFourOpFg : colour::kWhite;
        if ((cell.note & 0x0F) < 15)
            spans.push_back({4 * k, screenRow, noteCellText(cell.note), fg, bg});
        else
            commandCell(spans, cell, 4 * k, screenRow, fg, bg);
    }
}
} // namespace

TextSpans viewListSpans(uint8_t view) {
    TextSpans spans;
    for (int v = 1; v <= 3; ++v) {
        const bool current = v == view;
        spans.push_back({73, 11 + v, kViewNames[static_cast<size_t>(v - 1)],
                         current ? colour::kPatternBackground : colour::kYellow,
                         current ? colour::kYellow : colour::kBackgroundDark});
    }
    return spans;
}

std::string valuesRowText(int track, const TrackState& s) {
    const std::array<std::array<uint8_t, 6>, 4> groups = {{
        {s.mod20, s.car20, s.mod60, s.car60},
        {s.mod80, s.car80, s.modE0, s.carE0},
        {s.fbConnection, s.mod40, s.lastMod40, s.car40, s.lastCar40},
        {s.instrument, s.pendingNote, s.portaNote, s.wavePos, s.param, s.tickCount},
    }};
    constexpr std::array<int, 4> kGroupSizes = {4, 4, 5, 6};
    std::string text = padTwo(decimal(track)) + " - ";
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0) text += "  ";
        for (int i = 0; i < kGroupSizes[g]; ++i) {
            if (i > 0) text += ' ';
            text += hexByte(groups[g][static_cast<size_t>(i)]);
        }
    }
    return text;
}

TextSpans track18Window(const Pattern* pattern, uint8_t playRow, const Song& song) {
    TextSpans spans;
    const int firstRow = std::max(playRow - kRowsBeforePlaying, 0);
    for (int screenRow = kWindowTop; screenRow <= kWindowBottom; ++screenRow) {
        const int r = screenRow - kPlayingRow + playRow;
        if (r < firstRow)
            spans.push_back(
                {1, screenRow, std::string(kBlankedWidth, ' '), kRowBg, colour::kBackgroundDark});
        else
            patternRow(spans, pattern, r, playRow, song, screenRow);
    }
    return spans;
}

} // namespace marvolt
