// drawTitleBar.
#include "tracker/shell/title_bar.h"

#include "common/textui/colour_roles.h"

namespace marvolt {

namespace {
constexpr int kTitleRow = 15;
constexpr char kTitleFill = '\xFB';
constexpr uint8_t kTitleFg = colour::kWhite, kTitleBg = colour::kBackgroundDark;
} // namespace

void drawTitleBar(TextScreen& screen, const Text& title) {
    screen.writeAt(1, kTitleRow, Text(80, kTitleFill), kTitleFg, kTitleBg);
    screen.writeCentered(kTitleRow, title, kTitleFg, kTitleBg);
}

} // namespace marvolt
