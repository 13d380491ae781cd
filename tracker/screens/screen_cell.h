// One character cell with its colours, for drawings whose colour changes from cell to cell.
#pragma once
#include <cstdint>

#include "common/textui/colour_roles.h"

namespace marvolt {

struct ScreenCell {
    int col = 1; // 1-based
    int row = 1;
    uint8_t ch = ' ';
    uint8_t fg = colour::kWhite;
    uint8_t bg = colour::kBackgroundDark;

    bool operator==(const ScreenCell&) const = default;
};

} // namespace marvolt
