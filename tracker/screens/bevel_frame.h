// A bevelled frame as data: corners (1-based, inclusive) and its three colours, for the screens
// that describe their frames as tables and draw them with drawBevelFrame.
#pragma once
#include <cstdint>

#include "common/textui/colour_roles.h"

namespace marvolt {

struct BevelFrame {
    int left = 1, top = 1, right = 1, bottom = 1;
    uint8_t lower = 0; // bottom and left edges
    uint8_t upper = 0; // top and right edges
    uint8_t bg = colour::kBackgroundDark;
    bool operator==(const BevelFrame&) const = default;
};

} // namespace marvolt
