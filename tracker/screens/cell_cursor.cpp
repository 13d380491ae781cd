// Cursor cells recoloured in text memory.
#include "tracker/screens/cell_cursor.h"

#include "common/textui/text_screen.h"
#include "platform/machine.h"

namespace marvolt {

namespace {
constexpr int kColumns = 80;
constexpr size_t kPageBytes = 4096;
} // namespace

void recolourCells(TextScreen& screen, int x, int y, int count, uint8_t fg, uint8_t bg) {
    const uint8_t attribute = attr(fg, bg);
    const int first = (y - 1) * kColumns + (x - 1);
    const int cells = count < 1 ? 1 : count;
    for (int cell = first; cell < first + cells; ++cell)
        screen.setCellAttr(cell % kColumns + 1, cell / kColumns + 1, attribute);
}

void rememberCellColour(TextScreen& screen, SavedCursorColour& saved, int x, int y) {
    const size_t offset =
        screen.state().displayPage * kPageBytes + pc::TextMemory::cellOffset(x - 1, y - 1) + 1;
    const uint8_t attribute = screen.machine().text().peek(offset);
    saved.fg = attribute & 0x0F;
    saved.bg = (attribute >> 4) & 0x07;
    saved.x = x;
    saved.y = y;
}

void highlightCells(TextScreen& screen, SavedCursorColour& saved, int x, int y, int count,
                    uint8_t fg, uint8_t bg) {
    rememberCellColour(screen, saved, x, y);
    recolourCells(screen, x, y, count, fg, bg);
}

void restoreCursorCell(TextScreen& screen, SavedCursorColour& saved) {
    const SavedCursorColour old = saved;
    highlightCells(screen, saved, old.x, old.y, 1, old.fg, old.bg);
}

} // namespace marvolt
