// How a box is drawn, cell by cell, onto anything that takes cells the way text memory does
// (putCell, setCellAttr and writeAt with 1-based coordinates): the screen itself, or a page
// drawn off-screen and copied in one move.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/textui/text_screen.h"

namespace marvolt {

namespace box_detail {
struct BoxStyle {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical, fill;
    bool canShadow;
};

constexpr std::array<BoxStyle, 3> kBoxStyles = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0x20, true},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xB0, false},
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, true},
}};

constexpr uint8_t kShadowAttr = 0x01; // a shadow keeps the character, in colour 1 on 0

constexpr int halfUp(int n) {
    return (n + 1) / 2;
}
} // namespace box_detail

enum class BoxPart : uint8_t { Whole, FrameOnly }; // FrameOnly leaves the interior as it is

template <typename Cells>
void drawBoxOn(Cells& cells, const Box& box, BoxPart part = BoxPart::Whole) {
    using namespace box_detail;
    const int x1 = box.left, y1 = box.top, x2 = box.right, y2 = box.bottom;
    const BoxStyle& s =
        kBoxStyles[static_cast<size_t>(box.style >= 1 && box.style <= 3 ? box.style - 1 : 0)];
    const uint8_t a = attr(box.frameFg, box.bg);
    const bool withShadow = box.shadow && s.canShadow;
    // One right, one down: the shadow of the cell at (col, row).
    const auto shadowAfter = [&](int col, int row) {
        if (withShadow) cells.setCellAttr(col + 1, row + 1, kShadowAttr);
    };

    cells.putCell(x1, y1, s.topLeft, a);
    for (int x = x1 + 1; x <= x2 - 1; ++x) cells.putCell(x, y1, s.horizontal, a);
    const int titleCol = x1 + halfUp(x2 - x1 + 1) - halfUp(static_cast<int>(box.title.size()));
    cells.writeAt(titleCol, y1, box.title, box.titleFg, box.bg);
    cells.putCell(x2, y1, s.topRight, a);
    shadowAfter(x2, y1);

    const int lastInner = y2 > y1 + 1 ? y2 - 1 : y2; // a two-row box still draws one inner row
    for (int y = y1 + 1; y <= lastInner; ++y) {
        cells.putCell(x1, y, s.vertical, a);
        if (part == BoxPart::Whole)
            for (int x = x1 + 1; x <= x2 - 1; ++x) cells.putCell(x, y, s.fill, a);
        cells.putCell(x2, y, s.vertical, a);
        shadowAfter(x2, y);
    }

    cells.putCell(x1, y2, s.bottomLeft, a);
    shadowAfter(x1, y2);
    for (int x = x1 + 1; x <= x2 - 1; ++x) {
        cells.putCell(x, y2, s.horizontal, a);
        shadowAfter(x, y2);
    }
    cells.putCell(x2, y2, s.bottomRight, a);
    shadowAfter(x2, y2);
}

} // namespace marvolt
