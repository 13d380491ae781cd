// Direct text-memory output: cells, texts, boxes, frames, rows, the status line and number texts.
#pragma once
#include <cstdint>
#include <string>

namespace marvolt {

// Texts are byte strings in the screen font's code page.
using Text = std::string;

struct TextScreenState {
    uint8_t displayPage = 0;
    bool statusEnabled = true;
    uint8_t statusTimer = 0; // ticks left for the status message; 0 = none pending
};

TextScreenState& textScreen();
void resetTextScreen();

inline constexpr uint8_t attr(uint8_t fg, uint8_t bg) {
    return static_cast<uint8_t>(fg + 16 * bg);
}

void initTextScreen();
// Column and row 0-based; raw attribute.
void putCell(int col, int row, uint8_t ch, uint8_t attribute);
void setCellAttr(int col, int row, uint8_t attribute);
// The remaining operations take 1-based columns (1..80) and rows (1..50).
void writeAt(int col, int row, const Text& text, uint8_t fg, uint8_t bg);
void writeCentered(int row, const Text& text, uint8_t fg, uint8_t bg);
void drawBox(int x1, int y1, int x2, int y2, int style, const Text& title, uint8_t titleFg,
             uint8_t frameFg, uint8_t bg, bool shadow);
void drawBevelFrame(int x1, int y1, int x2, int y2, uint8_t lower, uint8_t upper, uint8_t bg);
void fillRow(int row, uint8_t fg, uint8_t bg);
void showStatus(const Text& text, uint8_t fg, uint8_t bg);
// The tick's part of the status line: counts the message down and erases it at 1.
void tickStatusLine();

Text padTwo(const Text& digits);
Text padThree(const Text& digits);
Text hexByte(uint8_t value);
// Decimal digits of a number, as the screens put them into padTwo and padThree.
Text decimal(long value);

} // namespace marvolt
