// The test mode's loop: keys not upper-cased, the colours and pen reset on every entry.
#include "fontedit/test_mode.h"

#include "platform/machine.h"

namespace marvolt::fontedit {

namespace {
constexpr const char* kHelpLine = "Pgup/PgDn foreground 0-15  Home/End background 0-15  ESC exit";
constexpr int kHelpRow = 49;
constexpr int kColoursCol = 40, kColoursRow = 48;
constexpr int kColoursWidth = 7;
constexpr uint8_t kEsc = 27;

void showPage(TextScreen& screen, const TestPage& page) {
    for (int row = 1; row <= kTestPageRows; ++row)
        for (int col = 1; col <= kTestPageCols; ++col) {
            const size_t at = static_cast<size_t>(((row - 1) * kTestPageCols + col - 1) * 2);
            screen.putCell(col, row, page.bytes[at], page.bytes[at + 1]);
        }
}

void keepPage(TextScreen& screen, TestPage& page) {
    const pc::TextMemory& memory = screen.machine().text();
    for (size_t at = 0; at < kTestPageBytes; ++at) page.bytes[at] = memory.peek(at);
}

void showColours(TextScreen& screen, const TestPen& pen) {
    screen.writeAt(kColoursCol, kColoursRow, Text(kColoursWidth, ' '), 15, 0);
    screen.writeAt(kColoursCol, kColoursRow, decimal(pen.fg) + " / " + decimal(pen.bg), 15, 0);
}
} // namespace

void runTestMode(TextScreen& screen, Console& console, TestPage& page) {
    console.clearScreen();
    console.setTextColour(15);
    console.setTextBackground(1);
    TestPen pen;
    showPage(screen, page);
    screen.writeAt(1, kHelpRow, kHelpLine, 15, 1);
    for (bool leaving = false; !leaving;) {
        const Key key = readKey(screen.machine());
        if (const auto typed = applyTestKey(pen, key)) {
            screen.putCell(pen.col, pen.row, *typed, attr(pen.fg, pen.bg));
            advanceAfterTyping(pen);
            leaving = *typed == kEsc;
        }
        showColours(screen, pen);
        console.moveTo(pen.col, pen.row);
    }
    keepPage(screen, page);
    console.setTextBackground(0);
    console.clearScreen();
}

} // namespace marvolt::fontedit
