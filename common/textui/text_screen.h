// Direct text-memory output: cells, texts, boxes, frames, rows and number texts.
#pragma once
#include <cstdint>
#include <string>

#include "common/textui/colour_roles.h"

namespace pc {
class Machine;
}

namespace marvolt {

// Texts are byte strings in the screen font's code page.
using Text = std::string;

struct TextScreenState {
    uint8_t displayPage = 0;
};

// A framed, filled box with a title centred in its top edge. Corners are 1-based and inclusive.
struct Box {
    int left = 1, top = 1, right = 1, bottom = 1;
    int style = 1; // 1 single line, 2 double line on a hatched fill, 3 solid blocks
    Text title;
    uint8_t titleFg = colour::kWhite, frameFg = colour::kBackgroundDark,
            bg = colour::kBackgroundLight;
    bool shadow = false; // styles 1 and 3 only
};

inline constexpr uint8_t attr(uint8_t fg, uint8_t bg) {
    return static_cast<uint8_t>(fg + 16 * bg);
}

// The text screen of one machine. Every coordinate is 1-based: columns 1..80, rows 1..50.
class TextScreen {
  public:
    explicit TextScreen(pc::Machine& machine) : machine_(machine) {}
    TextScreen(const TextScreen&) = delete;
    TextScreen& operator=(const TextScreen&) = delete;

    pc::Machine& machine() { return machine_; }
    TextScreenState& state() { return state_; }

    void init();
    // Raw attribute; a column or row below 1 is ignored.
    void putCell(int col, int row, uint8_t ch, uint8_t attribute);
    void setCellAttr(int col, int row, uint8_t attribute);
    // No clipping: a text running past column 80 carries on in the next row.
    void writeAt(int col, int row, const Text& text, uint8_t fg, uint8_t bg);
    void writeCentered(int row, const Text& text, uint8_t fg, uint8_t bg);
    void drawBox(const Box& box);
    void drawBox(int x1, int y1, int x2, int y2, int style, const Text& title, uint8_t titleFg,
                 uint8_t frameFg, uint8_t bg, bool shadow);
    void drawBevelFrame(int x1, int y1, int x2, int y2, uint8_t lower, uint8_t upper, uint8_t bg);
    void fillRow(int row, uint8_t fg, uint8_t bg);

  private:
    size_t pageOffset() const;

    pc::Machine& machine_;
    TextScreenState state_;
};

Text padTwo(const Text& digits);
Text padThree(const Text& digits);
Text hexByte(uint8_t value);
// Decimal digits of a number, as the screens put them into padTwo and padThree.
Text decimal(long value);

} // namespace marvolt
