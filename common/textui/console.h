// The DOS console on the text screen, as a program's Write, GotoXY, ClrScr and ReadLn see it:
// a text colour and background, the hardware cursor as the write position, writes that carry
// on in the next row at column 80 and scroll the screen at its last row, and line input with
// echo, Backspace and Enter.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/textui/text_screen.h"

namespace marvolt {

class Console {
  public:
    explicit Console(TextScreen& screen) : screen_(screen) {}
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void setTextColour(uint8_t fg) {
        attribute_ = static_cast<uint8_t>((attribute_ & 0xF0) | (fg & 15));
    }
    void setTextBackground(uint8_t bg) {
        attribute_ = static_cast<uint8_t>((attribute_ & 0x0F) | ((bg & 15) << 4));
    }
    uint8_t attribute() const { return attribute_; }

    // 1-based, like every screen coordinate.
    void moveTo(int col, int row);
    int col() const;
    int row() const;

    void write(const Text& text);
    void writeLine(const Text& text = {});
    // Every cell blank in the current colours; the cursor goes to (1, 1).
    void clearScreen();

    // Reads a line at the cursor: printable keys are echoed (at most `maxLength` of them),
    // Backspace takes the last one back, Enter ends the line and moves to the next row.
    // Extended keys and other control keys are ignored.
    Text readLine(size_t maxLength);

  private:
    void put(uint8_t ch);
    void newLine();
    void scrollUp();
    int rows() const;

    TextScreen& screen_;
    uint8_t attribute_ = 0x07; // light grey on black, as a program finds the screen
};

} // namespace marvolt
