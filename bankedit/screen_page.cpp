// Drawing into the off-screen page and copying it to text memory.
#include "bankedit/screen_page.h"

#include "common/textui/box_drawing.h"
#include "platform/machine.h"

namespace marvolt::bankedit {

namespace {

bool onPage(int col, int row) {
    return col >= 1 && col <= kPageCols && row >= 1 && row <= kPageRows;
}

size_t indexOf(int col, int row) {
    return static_cast<size_t>((row - 1) * kPageCols + (col - 1));
}

} // namespace

void ScreenPage::clear(uint8_t attribute) {
    cells_.fill(PageCell{' ', attribute});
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

void ScreenPage::setCellAttr(int col, int row, uint8_t attribute) {
    if (onPage(col, row)) cells_[indexOf(col, row)].attribute = attribute;
}

void ScreenPage::drawBox(const Box& box) {
    drawBoxOn(*this, box);
}

void ScreenPage::drawFrame(const Box& box) {
    Box frame = box;
    frame.style = 1;
    drawBoxOn(*this, frame, BoxPart::FrameOnly);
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
