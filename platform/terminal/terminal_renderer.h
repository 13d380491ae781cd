// The emulated text screen as terminal output: 24-bit colour SGR, Unicode glyphs, and only
// the cells that changed since the previous frame.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/glyph_characters.h"

namespace pc {

class Machine;

class TerminalRenderer {
  public:
    // The bytes that turn a `cols` x `rows` terminal showing the previous frame into the
    // machine's screen now; empty when nothing changed. The reference lives until the next call.
    // A terminal too small for the screen gets a message saying so instead. Each code is shown
    // as the character closest to its loaded glyph, found again whenever the font changes.
    const std::string& frame(Machine& machine, int cols, int rows);
    // The terminal lost what it showed: the next frame draws everything.
    void invalidate() { haveFrame_ = false; }

  private:
    struct Cell {
        uint8_t ch = 0, attr = 0;
        bool operator==(const Cell&) const = default;
    };
    struct Pen {
        uint32_t foreground = 0, background = 0; // 0xRRGGBB
        bool blink = false;
        bool operator==(const Pen&) const = default;
    };

    void showTooSmall(int needRows, int cols, int rows);
    void startFullRedraw(Machine& machine);
    void drawChangedCells(Machine& machine, bool full);
    void drawCell(int col, int row, const Cell& cell);
    void placeCursor(Machine& machine);
    void moveTo(int col, int row);
    void usePen(const Pen& pen);
    Pen penFor(uint8_t attribute) const;

    std::string out_;
    GlyphCharacters glyphs_; // for the font loaded at the last full redraw
    std::vector<Cell> shown_;
    std::array<uint32_t, 16> palette_{};
    bool haveFrame_ = false;
    bool tooSmallShown_ = false;
    int shownCols_ = 0, shownRows_ = 0; // the terminal's size at the last frame
    int screenRows_ = 0;                // the emulated screen's rows at the last frame
    uint32_t videoGeneration_ = 0;
    bool blink_ = true;
    // What the terminal is in now; a column of -1 means its cursor position is unknown.
    int termCol_ = -1, termRow_ = -1;
    Pen pen_{};
    bool penKnown_ = false;
    bool cursorShown_ = false;
    bool cursorHiddenForDrawing_ = false;
};

} // namespace pc
