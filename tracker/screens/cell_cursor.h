// The one-cell cursors of the editing screens: a cell is recoloured in place, and the colours it
// had are kept so that the cursor can be taken away again. The pattern editor, the order list and
// the instrument editor share these operations and the one record.
#pragma once
#include <cstdint>

namespace marvolt {

class TextScreen;

// The colours and place of the cell that the last highlightCells or rememberCellColour read.
// The background keeps three bits, as the attribute's background nibble did with blinking on.
struct SavedCursorColour {
    uint8_t fg = 0;
    uint8_t bg = 0;
    int x = 1;
    int y = 1;
};

// Gives `count` cells from (x, y) on, in text-memory order (past column 80 onto the next row),
// the colour fg on bg; the characters stay. At least one cell is recoloured, also for count 0.
void recolourCells(TextScreen& screen, int x, int y, int count, uint8_t fg, uint8_t bg);
void rememberCellColour(TextScreen& screen, SavedCursorColour& saved, int x, int y);
// rememberCellColour, then recolourCells.
void highlightCells(TextScreen& screen, SavedCursorColour& saved, int x, int y, int count,
                    uint8_t fg, uint8_t bg);
// A cursor painted with highlightCells taken away: its place gets the colours it had.
void restoreCursorCell(TextScreen& screen, SavedCursorColour& saved);

} // namespace marvolt
