// A box with one centred line of text that stays until Enter is pressed.
#pragma once
#include <cstdint>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"

namespace marvolt {

struct MessageBox {
    Box box{};
    int textRow = 1;
    Text text{};
    uint8_t fg = colour::kWhite, bg = colour::kBackgroundLight;
};

// Draws the box and its line, then waits for Enter; other keys are ignored.
void showMessage(TextScreen& screen, const MessageBox& message);

} // namespace marvolt
