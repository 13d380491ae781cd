// Drawing into the off-screen page and copying it to text memory.
#include "bankedit/screen_page.h"

#include "platform/machine.h"

namespace marvolt::bankedit {

namespace {

struct FrameGlyphs {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical, fill;
};

constexpr FrameGlyphs kSingleLine{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0x20};
constexpr FrameGlyphs kDoubleLine{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xB0};

int halfUp(int n) {
    return (n + 1) / 2;
}

bool onPage(int col, int row) {
    return col >= 1 && col <= kPageCols && row >= 1 && row <= kPageRows;
}

size_t indexOf(int col, int row) {
    return static_cast<size_t>((row - 1) * kPageCols + (col - 1));
}

} // namespace

void ScreenPage::clear(uint8_t attribute) {
    cells_.fill(PageCell{0x20, attribute});
}

void ScreenPage::putCell(int col, int row, uint8_t ch, uint8_t attribute) {
    if (onPage(col, row)) cells_[indexOf(col, row)] = PageCell{ch, attribute};
}

void ScreenPage::writeAt(int col, int row, const Text& text, uint8_t fg, uint8_t bg) {
    const uint8_t a = attr(fg, bg);
    int cell = (row - 1) * kPageCols + (col - 1);
    for (unsigned char ch : text) {
        if (cell >= 0) putCell(cell % kPageCols + 1, cell / kPageCols + 1, ch, a);
        ++cell;
    }
}

void ScreenPage::fill(int col, int row, int count, uint8_t ch, uint8_t fg, uint8_t bg) {
    for (int i = 0; i < count; ++i) putCell(col + i, row, ch, attr(fg, bg));
}

void ScreenPage::drawEdges(const Box& box, bool filled) {
    const FrameGlyphs& g = box.style == 2 ? kDoubleLine : kSingleLine;
    const uint8_t a = attr(box.frameFg, box.bg);
    const int x1 = box.left, y1 = box.top, x2 = box.right, y2 = box.bottom;
    putCell(x1, y1, g.topLeft, a);
    fill(x1 + 1, y1, x2 - x1 - 1, g.horizontal, box.frameFg, box.bg);
    const int titleCol = x1 + halfUp(x2 - x1 + 1) - halfUp(static_cast<int>(box.title.size()));
    writeAt(titleCol, y1, box.title, box.titleFg, box.bg);
    putCell(x2, y1, g.topRight, a);
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        putCell(x1, y, g.vertical, a);
        if (filled) fill(x1 + 1, y, x2 - x1 - 1, g.fill, box.frameFg, box.bg);
        putCell(x2, y, g.vertical, a);
    }
    putCell(x1, y2, g.bottomLeft, a);
    fill(x1 + 1, y2, x2 - x1 - 1, g.horizontal, box.frameFg, box.bg);
    putCell(x2, y2, g.bottomRight, a);
}

void ScreenPage::drawBox(const Box& box) {
    drawEdges(box, true);
}

void ScreenPage::drawFrame(const Box& box) {
    Box frame = box;
    frame.style = 1;
    drawEdges(frame, false);
}

const PageCell& ScreenPage::cell(int col, int row) const {
    return cells_[indexOf(col, row)];
}

void ScreenPage::show(pc::Machine& machine) const {
    pc::TextMemory& text = machine.text();
    for (int row = 1; row <= kPageRows; ++row)
        for (int col = 1; col <= kPageCols; ++col) {
            const size_t offset = pc::TextMemory::cellOffset(col - 1, row - 1);
            const PageCell& c = cells_[indexOf(col, row)];
            text.poke(offset, c.ch);
            text.poke(offset + 1, c.attribute);
        }
}

} // namespace marvolt::bankedit
