// Text output straight into the emulated colour text memory.
#include "common/textui/text_screen.h"

#include <array>

#include "platform/machine.h"

namespace marvolt {

namespace {
TextScreenState gTextScreen;

constexpr int kCols = 80;
constexpr int kStatusRow = 14;
constexpr uint8_t kShadowAttr = 0x01;
constexpr uint8_t kBarChar = 0xDB;

size_t pageOffset() {
    return static_cast<size_t>(gTextScreen.displayPage) * 4096;
}

struct BoxStyle {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical, fill;
    bool canShadow;
};

constexpr std::array<BoxStyle, 3> kBoxStyles = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0x20, true},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xB0, false},
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, true},
}};

int halfUp(int n) {
    return (n + 1) / 2;
}

// 1-based drawing helpers used by the box routines.
void put1(int col, int row, uint8_t ch, uint8_t attribute) {
    putCell(col - 1, row - 1, ch, attribute);
}
void shadowAfter(int col, int row) {
    setCellAttr(col, row, kShadowAttr);
} // one right, one down
} // namespace

TextScreenState& textScreen() {
    return gTextScreen;
}
void resetTextScreen() {
    gTextScreen = TextScreenState{};
}

void initTextScreen() {
    auto& video = pc::machine().video();
    gTextScreen.displayPage = 0;
    video.selectPage(0);
    for (int row = 0; row < video.rows(); ++row)
        for (int col = 0; col < kCols; ++col) putCell(col, row, 0x20, 0x07);
    pc::InterruptsOff lock;
    gTextScreen.statusTimer = 0;
}

void putCell(int col, int row, uint8_t ch, uint8_t attribute) {
    if (col < 0 || row < 0) return;
    auto& mem = pc::machine().text();
    const size_t offset = pageOffset() + pc::TextMemory::cellOffset(col, row);
    mem.poke(offset, ch);
    mem.poke(offset + 1, attribute);
}

void setCellAttr(int col, int row, uint8_t attribute) {
    if (col < 0 || row < 0) return;
    pc::machine().text().poke(pageOffset() + pc::TextMemory::cellOffset(col, row) + 1, attribute);
}

void writeAt(int col, int row, const Text& text, uint8_t fg, uint8_t bg) {
    const uint8_t a = attr(fg, bg);
    // No clipping: the cell address runs on into the next row, as in text memory.
    int cell = (row - 1) * kCols + (col - 1);
    for (unsigned char ch : text) {
        if (cell >= 0) putCell(cell % kCols, cell / kCols, ch, a);
        ++cell;
    }
}

void writeCentered(int row, const Text& text, uint8_t fg, uint8_t bg) {
    writeAt(41 - halfUp(static_cast<int>(text.size())), row, text, fg, bg);
}

void drawBox(int x1, int y1, int x2, int y2, int style, const Text& title, uint8_t titleFg,
             uint8_t frameFg, uint8_t bg, bool shadow) {
    const BoxStyle& s = kBoxStyles[static_cast<size_t>(style >= 1 && style <= 3 ? style - 1 : 0)];
    const uint8_t a = attr(frameFg, bg);
    const bool withShadow = shadow && s.canShadow;

    put1(x1, y1, s.topLeft, a);
    for (int x = x1 + 1; x <= x2 - 1; ++x) put1(x, y1, s.horizontal, a);
    const int titleCol = x1 + halfUp(x2 - x1 + 1) - halfUp(static_cast<int>(title.size()));
    writeAt(titleCol, y1, title, titleFg, bg);
    put1(x2, y1, s.topRight, a);
    if (withShadow) shadowAfter(x2, y1);

    const int lastInner = y2 > y1 + 1 ? y2 - 1 : y2; // a two-row box still draws one inner row
    for (int y = y1 + 1; y <= lastInner; ++y) {
        put1(x1, y, s.vertical, a);
        for (int x = x1 + 1; x <= x2 - 1; ++x) put1(x, y, s.fill, a);
        put1(x2, y, s.vertical, a);
        if (withShadow) shadowAfter(x2, y);
    }

    put1(x1, y2, s.bottomLeft, a);
    if (withShadow) shadowAfter(x1, y2);
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        put1(x, y2, s.horizontal, a);
        if (withShadow) shadowAfter(x, y2);
    }
    put1(x2, y2, s.bottomRight, a);
    if (withShadow) shadowAfter(x2, y2);
}

void drawBevelFrame(int x1, int y1, int x2, int y2, uint8_t lower, uint8_t upper, uint8_t bg) {
    const uint8_t a = attr(lower, bg), b = attr(upper, bg);
    put1(x1, y1, 0xCD, b);
    put1(x2, y1, 0xB7, b);
    put1(x1, y2, 0xCC, a);
    put1(x2, y2, 0xB6, a);
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        put1(x, y1, 0xC6, b);
        put1(x, y2, 0xC7, a);
    }
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        put1(x1, y, 0xC8, a);
        put1(x2, y, 0xB5, b);
    }
}

void fillRow(int row, uint8_t fg, uint8_t bg) {
    const uint8_t a = attr(fg, bg);
    for (int col = 0; col < kCols; ++col) putCell(col, row - 1, kBarChar, a);
}

void showStatus(const Text& text, uint8_t fg, uint8_t bg) {
    pc::InterruptsOff lock; // the tick erases this row and counts the timer down
    if (gTextScreen.statusEnabled) {
        fillRow(kStatusRow, 1, 1);
        writeAt(3, kStatusRow, text, fg, bg);
    }
    gTextScreen.statusTimer = 200;
}

void tickStatusLine() {
    if (gTextScreen.statusTimer == 0) return;
    --gTextScreen.statusTimer;
    if (gTextScreen.statusTimer == 1 && gTextScreen.statusEnabled) fillRow(kStatusRow, 1, 1);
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
