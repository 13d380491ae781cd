// drawTitleBar.
#include "tracker/shell/title_bar.h"

namespace marvolt {

namespace {
constexpr int kTitleRow = 15;
constexpr char kTitleFill = '\xFB';
constexpr uint8_t kTitleFg = 15, kTitleBg = 0;
} // namespace

void drawTitleBar(TextScreen& screen, const Text& title) {
    screen.writeAt(1, kTitleRow, Text(80, kTitleFill), kTitleFg, kTitleBg);
    screen.writeCentered(kTitleRow, title, kTitleFg, kTitleBg);
}

} // namespace marvolt
