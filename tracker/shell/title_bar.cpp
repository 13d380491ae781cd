// drawTitleBar.
#include "tracker/shell/title_bar.h"

namespace marvolt {

namespace {
constexpr char kTitleFill = '\xFB';
} // namespace

void drawTitleBar(TextScreen& screen, const TitleBar& title) {
    screen.writeAt(1, title.row, Text(80, kTitleFill), title.fg, title.bg);
    screen.writeCentered(title.row, title.text, title.fg, title.bg);
}

} // namespace marvolt
