// drawPattern writes the cells straight into text memory, one attribute per Cell.
#include "tracker/screens/pattern_view.h"

#include <string>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "tracker/screens/pattern_cell_text.h"
#include "tracker/screens/pattern_layout.h"

namespace marvolt {

namespace {
constexpr uint8_t kHeaderFg = colour::kWhite, kHeaderBg = colour::kBackgroundDark;
constexpr uint8_t kRowNumberFg = colour::kWhite, kRowNumberBg = colour::kBackgroundLight;

void drawHeader(TextScreen& screen, const Song& song, int track, int x) {
    const TrackHeader header = trackHeader(song, track);
    screen.writeAt(x, kHeaderRow, header.text.substr(0, kHeaderLabelOffset), kHeaderFg, kHeaderBg);
    screen.writeAt(x + kHeaderLabelOffset, kHeaderRow, header.text.substr(kHeaderLabelOffset),
                   header.labelFg, kHeaderBg);
}

void drawCell(TextScreen& screen, const Cell& cell, int x, int y, CellColours colours) {
    const CellText text = cellText(cell);
    const uint8_t attribute = attr(colours.fg, colours.bg);
    for (int i = 0; i < kCellWidth; ++i)
        screen.putCell(x + i, y, text[static_cast<size_t>(i)], attribute);
}

void drawRowNumber(TextScreen& screen, int row, int y) {
    const std::string digits = {static_cast<char>('0' + row / 10),
                                static_cast<char>('0' + row % 10)};
    screen.writeAt(kRowNumberColumn, y, digits, kRowNumberFg, kRowNumberBg);
}
} // namespace

void drawMaskIndicator(TextScreen& screen, const EditorState& editor,
                       const PatternEditorState& state) {
    for (const MaskIndicatorPiece& piece : maskIndicator(editor, state))
        screen.writeAt(piece.column, kMaskIndicatorRow, piece.text, kMaskIndicatorColours.fg,
                       kMaskIndicatorColours.bg);
}

void eraseMaskIndicator(TextScreen& screen, const PatternEditorState& state, int track) {
    if (!trackInView(state, track)) return; // a scrolled view is drawn again whole
    screen.writeAt(trackColumn(state.firstTrack, track), kMaskIndicatorRow,
                   std::string(kMaskIndicatorWidth, ' '), kMaskIndicatorColours.fg,
                   kMaskIndicatorColours.bg);
}

void drawPattern(TextScreen& screen, const Song& song, const EditorState& editor,
                 const PatternEditorState& state) {
    const Pattern& pattern = *song.patterns[static_cast<size_t>(editedPatternNumber(editor))];
    screen.fillRow(kMaskIndicatorRow, colour::kBackgroundLight, colour::kBackgroundLight);
    drawMaskIndicator(screen, editor, state);
    for (int track = state.firstTrack; track <= state.lastTrack; ++track)
        drawHeader(screen, song, track, trackColumn(state.firstTrack, track));
    for (int y = kFirstPatternScreenRow; y <= kLastPatternScreenRow; ++y) {
        const int row = state.topRow + y - kFirstPatternScreenRow;
        for (int track = state.firstTrack; track <= state.lastTrack; ++track)
            drawCell(screen, pattern.at(track, row), trackColumn(state.firstTrack, track), y,
                     cellColours(song, state, track, row));
        drawRowNumber(screen, row, y);
    }
}

} // namespace marvolt
