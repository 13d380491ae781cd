// One character cell with its colours, for drawings whose colour changes from cell to cell.
#pragma once
#include <cstdint>

namespace marvolt {

struct ScreenCell {
    int col = 1; // 1-based
    int row = 1;
    uint8_t ch = ' ';
    uint8_t fg = 15;
    uint8_t bg = 0;

    bool operator==(const ScreenCell&) const = default;
};

} // namespace marvolt
