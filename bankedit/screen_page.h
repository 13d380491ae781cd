// The bank editor's off-screen page: 80 x 50 cells that every drawing goes to, copied to the
// screen in one move once a change is complete, so no half-drawn window is ever seen.
#pragma once
#include <array>
#include <cstdint>

#include "bankedit/bank_colours.h"
#include "common/textui/text_screen.h"

namespace pc {
class Machine;
}

namespace marvolt::bankedit {

inline constexpr int kPageCols = 80;
inline constexpr int kPageRows = 50;

struct PageCell {
    uint8_t ch = ' ';
    uint8_t attribute = attr(kPageText, kPageBackground);
    bool operator==(const PageCell&) const = default;
};

// Coordinates are 1-based like the text screen's; cells outside the page are dropped.
class ScreenPage {
  public:
    void clear(uint8_t attribute);
    void putCell(int col, int row, uint8_t ch, uint8_t attribute);
    void setCellAttr(int col, int row, uint8_t attribute);
    // Runs on into the next row past column 80, as text memory does.
    void writeAt(int col, int row, const Text& text, uint8_t fg, uint8_t bg);
    // `count` copies of one character from (col, row) rightwards.
    void fill(int col, int row, int count, uint8_t ch, uint8_t fg, uint8_t bg);
    // A framed, filled box with its title, as the text screen draws it.
    void drawBox(const Box& box);
    // The single-line frame and its title alone, the interior left as it is: how a window's
    // frame is recoloured when the active window changes.
    void drawFrame(const Box& box);

    const PageCell& cell(int col, int row) const;
    // The whole page into the machine's text memory.
    void show(pc::Machine& machine) const;

  private:
    std::array<PageCell, kPageCols * kPageRows> cells_{};
};

} // namespace marvolt::bankedit
