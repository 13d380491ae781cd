// A screen's title bar: 80 characters FBh across its row with the title centred on them.
#pragma once
#include <cstdint>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"

namespace marvolt {

struct TitleBar {
    const char* text = "";
    int row = 15; // the player and the help pages have theirs on row 9
    uint8_t fg = colour::kWhite;
    uint8_t bg = colour::kBackgroundDark;
};

void drawTitleBar(TextScreen& screen, const TitleBar& title);

} // namespace marvolt
