// The test mode's screen: keys not upper-cased, the colours and pen reset on every entry.
#include "fontedit/test_mode.h"

#include "common/textui/screen.h"
#include "common/textui/screen_loop.h"
#include "fontedit/font_colours.h"
#include "platform/machine.h"

namespace marvolt::fontedit {

namespace {
constexpr const char* kHelpLine = "Pgup/PgDn foreground 0-15  Home/End background 0-15  ESC exit";
constexpr int kHelpRow = 49;
constexpr int kColoursCol = 40, kColoursRow = 48;
constexpr int kColoursWidth = 7;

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
    screen.writeAt(kColoursCol, kColoursRow, Text(kColoursWidth, ' '), kPlainText,
                   kPlainBackground);
    screen.writeAt(kColoursCol, kColoursRow, decimal(pen.fg) + " / " + decimal(pen.bg), kPlainText,
                   kPlainBackground);
}

// The page with the help line on entry, the colours and the cursor at the pen after every key;
// on leaving, the screen is kept in the page and cleared.
class TestModeScreen : public Screen {
  public:
    TestModeScreen(TextScreen& screen, Console& console, TestPage& page)
        : screen_(screen), console_(console), page_(page) {}

    void draw() override {
        console_.clearScreen();
        console_.setTextColour(kBarText);
        console_.setTextBackground(kBarBackground);
        showPage(screen_, page_);
        screen_.writeAt(1, kHelpRow, kHelpLine, kBarText, kBarBackground);
    }

    Next onKey(Key key) override {
        bool leaving = false;
        if (const auto typed = applyTestKey(pen_, key)) {
            screen_.putCell(pen_.col, pen_.row, *typed, attr(pen_.fg, pen_.bg));
            advanceAfterTyping(pen_);
            leaving = *typed == keys::kEsc.ch;
        }
        showColours(screen_, pen_);
        console_.moveTo(pen_.col, pen_.row);
        return leaving ? Next::Leave : Next::Stay;
    }

    void onLeave() override {
        keepPage(screen_, page_);
        console_.setTextBackground(kPlainBackground);
        console_.clearScreen();
    }

  private:
    TextScreen& screen_;
    Console& console_;
    TestPage& page_;
    TestPen pen_; // a fresh pen on every entry
};
} // namespace

void runTestMode(TextScreen& screen, Console& console, TestPage& page) {
    TestModeScreen testScreen(screen, console, page);
    runScreen(screen.machine(), testScreen);
}

} // namespace marvolt::fontedit
