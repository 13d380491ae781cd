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

// Draws every cell into `pixels` (kNativeWidth x kNativeHeight, `pitchPixels` per line).
// `blinkPhase` true is the half of the blink period in which blinking characters show;
// `cursorPhase` true is the half in which the cursor shows.
void rasteriseText(Machine& machine, uint32_t* pixels, int pitchPixels, bool blinkPhase,
                   bool cursorPhase);

} // namespace pc
