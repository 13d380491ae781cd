// The text-mode rasteriser: one pass over the cells asked for, one palette lookup per cell.
#include "platform/window/rasterise.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/machine.h"

namespace pc {

namespace {

using Palette = std::array<uint32_t, 16>;

uint8_t widen6To8(uint8_t v) {
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// The sixteen colour indexes through the attribute controller into the DAC.
Palette currentPalette(Dac& dac) {
    Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i) {
        const Rgb6& e = dac.entry(kAttributeToDac[i]);
        palette[i] = argbFromDac(e.r, e.g, e.b);
    }
    return palette;
}

struct CellColours {
    uint32_t foreground = 0;
    uint32_t background = 0;
};

// With blinking on, bit 7 blinks the character and only three bits choose the background.
CellColours coloursFor(uint8_t attribute, const Palette& palette, bool blinkEnabled,
                       bool blinkPhase) {
    const int background = blinkEnabled ? (attribute >> 4) & 0x07 : attribute >> 4;
    const bool hidden = blinkEnabled && (attribute & 0x80) != 0 && !blinkPhase;
    const int foreground = hidden ? background : attribute & 0x0F;
    return {palette[foreground], palette[background]};
}

// For each glyph line byte, an all-ones or all-zero word per pixel, left to right.
using PixelMasks = std::array<std::array<uint32_t, kGlyphWidth>, 256>;

constexpr PixelMasks makePixelMasks() {
    PixelMasks masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int x = 0; x < kGlyphWidth; ++x)
            masks[bits][x] = (bits & (0x80 >> x)) ? 0xFFFFFFFFu : 0u;
    return masks;
}

constexpr PixelMasks kPixelMasks = makePixelMasks();

// Branch-free: a full redraw writes a quarter of a million pixels.
void drawGlyphLine(uint32_t* out, uint8_t bits, const CellColours& colours) {
    const uint32_t difference = colours.foreground ^ colours.background;
    const auto& masks = kPixelMasks[bits];
    std::array<uint32_t, kGlyphWidth> line{}; // local, so the compiler knows nothing aliases it
    for (int x = 0; x < kGlyphWidth; ++x) line[x] = colours.background ^ (difference & masks[x]);
    std::memcpy(out, line.data(), sizeof line);
}

struct CellGeometry {
    int height = 0;     // scan lines per row on the 400-line screen
    int glyphLines = 0; // lines the loaded font has; the rest of a cell stays blank
};

void drawCell(Machine& machine, const CellGeometry& cell, int col, int row,
              const CellColours& colours, uint32_t* pixels, int pitchPixels) {
    const uint8_t code = machine.text().charAt(col, row);
    uint32_t* out =
        pixels + static_cast<ptrdiff_t>(row) * cell.height * pitchPixels + col * kGlyphWidth;
    for (int line = 0; line < cell.height; ++line, out += pitchPixels) {
        const uint8_t bits = line < cell.glyphLines ? machine.video().glyphLine(code, line) : 0;
        drawGlyphLine(out, bits, colours);
    }
}

// The cursor is a bar over scan lines start..end of its cell, in the cell's foreground colour.
void drawCursor(Machine& machine, const CellGeometry& cell, const Palette& palette,
                uint32_t* pixels, int pitchPixels) {
    const CursorState& cursor = machine.video().cursor();
    if (!cursor.visible()) return;
    if (cursor.col < 0 || cursor.col >= Video::kCols) return;
    if (cursor.row < 0 || cursor.row >= machine.video().rows()) return;
    const uint32_t colour = palette[machine.text().attrAt(cursor.col, cursor.row) & 0x0F];
    const int last = std::min(cursor.endLine & 0x1F, cell.height - 1);
    for (int line = cursor.startLine & 0x1F; line <= last; ++line) {
        uint32_t* out = pixels +
                        static_cast<ptrdiff_t>(cursor.row * cell.height + line) * pitchPixels +
                        cursor.col * kGlyphWidth;
        std::fill(out, out + kGlyphWidth, colour);
    }
}

CellRect clippedToScreen(const CellRect& cells, int rows) {
    const int firstCol = std::max(cells.col, 0), firstRow = std::max(cells.row, 0);
    const int endCol = std::min(cells.col + cells.cols, Video::kCols);
    const int endRow = std::min(cells.row + cells.rows, rows);
    return {firstCol, firstRow, std::max(endCol - firstCol, 0), std::max(endRow - firstRow, 0)};
}

bool holds(const CellRect& area, const CursorState& cursor) {
    return cursor.col >= area.col && cursor.col < area.col + area.cols && cursor.row >= area.row &&
           cursor.row < area.row + area.rows;
}

} // namespace

uint32_t argbFromDac(uint8_t r6, uint8_t g6, uint8_t b6) {
    return 0xFF000000u | static_cast<uint32_t>(widen6To8(r6)) << 16 |
           static_cast<uint32_t>(widen6To8(g6)) << 8 | widen6To8(b6);
}

int cellHeightFor(int rows) {
    return kNativeHeight / rows;
}

void rasteriseText(Machine& machine, uint32_t* pixels, int pitchPixels, bool blinkPhase,
                   bool cursorPhase) {
    const CellRect screen{0, 0, Video::kCols, machine.video().rows()};
    rasteriseCells(machine, pixels, pitchPixels, screen, blinkPhase, cursorPhase);
}

void rasteriseCells(Machine& machine, uint32_t* pixels, int pitchPixels, const CellRect& cells,
                    bool blinkPhase, bool cursorPhase) {
    Video& video = machine.video();
    const Palette palette = currentPalette(machine.dac());
    const int height = cellHeightFor(video.rows());
    const CellGeometry cell{height, std::min(video.glyphHeight(), height)};
    const CellRect area = clippedToScreen(cells, video.rows());
    for (int row = area.row; row < area.row + area.rows; ++row)
        for (int col = area.col; col < area.col + area.cols; ++col) {
            const CellColours colours =
                coloursFor(machine.text().attrAt(col, row), palette, video.blink(), blinkPhase);
            drawCell(machine, cell, col, row, colours, pixels, pitchPixels);
        }
    if (cursorPhase && holds(area, video.cursor()))
        drawCursor(machine, cell, palette, pixels, pitchPixels);
}

} // namespace pc
