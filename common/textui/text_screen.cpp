// Text output straight into the emulated colour text memory.
#include "common/textui/text_screen.h"

#include "common/textui/box_drawing.h"
#include "platform/machine.h"

namespace marvolt {

namespace {
constexpr int kCols = 80;
constexpr uint8_t kBarChar = 0xDB;
constexpr size_t kPageBytes = 4096;

int halfUp(int n) {
    return (n + 1) / 2;
}
} // namespace

size_t TextScreen::pageOffset() const {
    return static_cast<size_t>(state_.displayPage) * kPageBytes;
}

void TextScreen::init() {
    auto& video = machine().video();
    state_.displayPage = 0;
    video.selectPage(0);
    for (int row = 1; row <= video.rows(); ++row)
        for (int col = 1; col <= kCols; ++col) putCell(col, row, 0x20, 0x07);
}

void TextScreen::putCell(int col, int row, uint8_t ch, uint8_t attribute) {
    if (col < 1 || row < 1) return;
    auto& mem = machine().text();
    const size_t offset = pageOffset() + pc::TextMemory::cellOffset(col - 1, row - 1);
    mem.poke(offset, ch);
    mem.poke(offset + 1, attribute);
}

void TextScreen::setCellAttr(int col, int row, uint8_t attribute) {
    if (col < 1 || row < 1) return;
    machine().text().poke(pageOffset() + pc::TextMemory::cellOffset(col - 1, row - 1) + 1,
                          attribute);
}

void TextScreen::writeAt(int col, int row, const Text& text, uint8_t fg, uint8_t bg) {
    const uint8_t a = attr(fg, bg);
    // No clipping: the cell address runs on into the next row, as in text memory.
    int cell = (row - 1) * kCols + (col - 1);
    for (unsigned char ch : text) {
        if (cell >= 0) putCell(cell % kCols + 1, cell / kCols + 1, ch, a);
        ++cell;
    }
}

void TextScreen::writeCentered(int row, const Text& text, uint8_t fg, uint8_t bg) {
    writeAt(41 - halfUp(static_cast<int>(text.size())), row, text, fg, bg);
}

void TextScreen::drawBox(const Box& box) {
    drawBoxOn(*this, box);
}

void TextScreen::drawBox(int x1, int y1, int x2, int y2, int style, const Text& title,
                         uint8_t titleFg, uint8_t frameFg, uint8_t bg, bool shadow) {
    drawBox(Box{x1, y1, x2, y2, style, title, titleFg, frameFg, bg, shadow});
}

void TextScreen::drawBevelFrame(int x1, int y1, int x2, int y2, uint8_t lower, uint8_t upper,
                                uint8_t bg) {
    const uint8_t a = attr(lower, bg), b = attr(upper, bg);
    putCell(x1, y1, 0xCD, b);
    putCell(x2, y1, 0xB7, b);
    putCell(x1, y2, 0xCC, a);
    putCell(x2, y2, 0xB6, a);
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        putCell(x, y1, 0xC6, b);
        putCell(x, y2, 0xC7, a);
    }
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        putCell(x1, y, 0xC8, a);
        putCell(x2, y, 0xB5, b);
    }
}

void TextScreen::fillRow(int row, uint8_t fg, uint8_t bg) {
    const uint8_t a = attr(fg, bg);
    for (int col = 1; col <= kCols; ++col) putCell(col, row, kBarChar, a);
}

Text padTwo(const Text& digits) {
    return digits.size() == 1 ? "0" + digits : digits;
}

Text padThree(const Text& digits) {
    if (digits.size() >= 3) return digits;
    return Text(3 - digits.size(), '0') + digits;
}

Text hexByte(uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return Text{kDigits[value >> 4], kDigits[value & 15]};
}

Text decimal(long value) {
    return std::to_string(value);
}

} // namespace marvolt
