// The process-wide text screen on the machine in scope, the free drawing operations and the
// screen set-up without a machine: kept while callers move to objects of their own.
#include "common/textui/screen_font.h"
#include "common/textui/text_screen.h"
#include "platform/machine.h"

namespace marvolt {

TextScreen& defaultTextScreen() {
    static TextScreen screen{TextScreen::FollowsMachineInScope{}};
    return screen;
}

TextScreenState& textScreen() {
    return defaultTextScreen().state();
}

void resetTextScreen() {
    defaultTextScreen().state() = TextScreenState{};
}

void initTextScreen() {
    defaultTextScreen().init();
}

void putCell(int col, int row, uint8_t ch, uint8_t attribute) {
    defaultTextScreen().putCell(col + 1, row + 1, ch, attribute);
}

void setCellAttr(int col, int row, uint8_t attribute) {
    defaultTextScreen().setCellAttr(col + 1, row + 1, attribute);
}

void writeAt(int col, int row, const Text& text, uint8_t fg, uint8_t bg) {
    defaultTextScreen().writeAt(col, row, text, fg, bg);
}

void writeCentered(int row, const Text& text, uint8_t fg, uint8_t bg) {
    defaultTextScreen().writeCentered(row, text, fg, bg);
}

void drawBox(int x1, int y1, int x2, int y2, int style, const Text& title, uint8_t titleFg,
             uint8_t frameFg, uint8_t bg, bool shadow) {
    defaultTextScreen().drawBox(x1, y1, x2, y2, style, title, titleFg, frameFg, bg, shadow);
}

void drawBevelFrame(int x1, int y1, int x2, int y2, uint8_t lower, uint8_t upper, uint8_t bg) {
    defaultTextScreen().drawBevelFrame(x1, y1, x2, y2, lower, upper, bg);
}

void fillRow(int row, uint8_t fg, uint8_t bg) {
    defaultTextScreen().fillRow(row, fg, bg);
}

void showStatus(const Text& text, uint8_t fg, uint8_t bg) {
    defaultTextScreen().showStatus(text, fg, bg);
}

void tickStatusLine() {
    defaultTextScreen().tickStatusLine();
}

bool checkVga() {
    return checkVga(pc::machine());
}

std::optional<std::string> setUpTrackerScreen(GlyphFont& font, ScreenPalette& palette) {
    return setUpTrackerScreen(defaultTextScreen(), font, palette);
}

} // namespace marvolt
