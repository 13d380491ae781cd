// Turns the emulated text screen into 640x400 ARGB pixels: glyphs, DAC colours, blink, cursor.
#pragma once
#include <cstdint>

namespace pc {

class Machine;

// Every text mode is shown at this size: 80 cells of 8 pixels by 50x8 or 25x16 lines.
inline constexpr int kNativeWidth = 640;
inline constexpr int kNativeHeight = 400;
inline constexpr int kGlyphWidth = 8;

// A DAC entry of 6-bit components as 0xFFRRGGBB.
uint32_t argbFromDac(uint8_t r6, uint8_t g6, uint8_t b6);

// A block of character cells: columns col..col+cols-1 of rows row..row+rows-1.
struct CellRect {
    int col = 0, row = 0;
    int cols = 0, rows = 0;
    bool operator==(const CellRect&) const = default;
};

// Draws every cell into `pixels` (kNativeWidth x kNativeHeight, `pitchPixels` per line).
// `blinkPhase` true is the half of the blink period in which blinking characters show;
// `cursorPhase` true is the half in which the cursor shows.
void rasteriseText(Machine& machine, uint32_t* pixels, int pitchPixels, bool blinkPhase,
                   bool cursorPhase);

// Draws only the cells of `cells` (clipped to the screen), cursor included when it lies
// there; every other pixel is left as it was.
void rasteriseCells(Machine& machine, uint32_t* pixels, int pitchPixels, const CellRect& cells,
                    bool blinkPhase, bool cursorPhase);

// Scan lines per character row on the 400-line screen.
int cellHeightFor(int rows);

} // namespace pc
