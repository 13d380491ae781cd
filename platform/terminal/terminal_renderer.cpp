// Frame diffing against a shadow copy of what the terminal shows, into one output string.
#include "platform/terminal/terminal_renderer.h"

#include <charconv>

#include "platform/machine.h"
#include "platform/terminal/cp437_unicode.h"

namespace pc {

namespace {

constexpr const char* kResetAndClear = "\x1b[0m\x1b[2J";
constexpr const char* kHideCursor = "\x1b[?25l";
constexpr const char* kShowCursor = "\x1b[?25h";

// Twelve characters hold every 32-bit value, at most ten digits, so the conversion's error code
// needs no check.
void appendDecimal(std::string& out, unsigned value) {
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The two top bits are repeated at the bottom so that the range ends meet: 0 stays 0, 63 becomes
// 255 and 32 becomes 130. Input above 63 would lose its high bits.
uint8_t widen6To8(uint8_t v) {
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// Writes parameters only; usePen supplies the opening escape and the closing m, so several can
// share one sequence.
void appendRgb(std::string& out, const char* selector, uint32_t rgb) {
    out += selector;
    appendDecimal(out, (rgb >> 16) & 0xFF);
    out += ';';
    appendDecimal(out, (rgb >> 8) & 0xFF);
    out += ';';
    appendDecimal(out, rgb & 0xFF);
}

} // namespace

const std::string& TerminalRenderer::frame(Machine& machine, int cols, int rows) {
    out_.clear();
    Video& video = machine.video();
    const int screenRows = video.rows();
    // Compared before the three fields below are overwritten, or a change of size would go unseen.
    const bool resized = cols != shownCols_ || rows != shownRows_ || screenRows != screenRows_;
    shownCols_ = cols;
    shownRows_ = rows;
    screenRows_ = screenRows;
    if (cols < Video::kCols || rows < screenRows) {
        if (!tooSmallShown_ || resized) showTooSmall(screenRows, cols, rows);
        return out_;
    }
    // A new palette, font or blink mode alters cells whose bytes stayed the same, which the cell
    // comparison alone would miss.
    const bool full = !haveFrame_ || resized || tooSmallShown_ ||
                      video.generation() != videoGeneration_ || video.blink() != blink_;
    if (full) startFullRedraw(machine);
    drawChangedCells(machine, full);
    // Comes last, since drawing cells leaves the terminal's cursor wherever the last one ended.
    placeCursor(machine);
    return out_;
}

void TerminalRenderer::showTooSmall(int needRows, int cols, int rows) {
    if (cursorShown_) out_ += kHideCursor;
    cursorShown_ = false;
    out_ += kResetAndClear;
    penKnown_ = false;
    haveFrame_ = false;
    tooSmallShown_ = true;
    std::string message = "Terminal too small: need " + std::to_string(Video::kCols) + "x" +
                          std::to_string(needRows) + ", have " + std::to_string(cols) + "x" +
                          std::to_string(rows);
    if (cols <= 0 || rows <= 0) return;
    // Cutting to the width keeps the centring offset from going negative. A message of 42
    // characters on 60 columns starts at column 9.
    if (message.size() > static_cast<size_t>(cols)) message.resize(static_cast<size_t>(cols));
    termCol_ = -1;
    moveTo((cols - static_cast<int>(message.size())) / 2, rows / 2);
    out_ += message;
    termCol_ = -1;
}

void TerminalRenderer::startFullRedraw(Machine& machine) {
    Video& video = machine.video();
    for (size_t i = 0; i < palette_.size(); ++i) {
        const Rgb6& e = machine.dac().entry(kAttributeToDac[i]);
        // For example, red 63, green 32, blue 0 gives 0xFF8200.
        palette_[i] = static_cast<uint32_t>(widen6To8(e.r)) << 16 |
                      static_cast<uint32_t>(widen6To8(e.g)) << 8 | widen6To8(e.b);
    }
    // Must run before videoGeneration_ and haveFrame_ are set below. A redraw for a new size or
    // blink mode alone keeps the glyphs already matched.
    if (video.generation() != videoGeneration_ || !haveFrame_) glyphs_.update(video);
    videoGeneration_ = video.generation();
    blink_ = video.blink();
    shown_.assign(static_cast<size_t>(Video::kCols * screenRows_), Cell{});
    out_ += kResetAndClear;
    // The reset put the terminal's own colours back, so the next pen has to be sent whole.
    penKnown_ = false;
    termCol_ = -1;
    haveFrame_ = true;
    tooSmallShown_ = false;
}

// When full is set the comparison is skipped: a cell holding character 0 with attribute 0 equals
// the blank shadow entry and would otherwise never be drawn.
void TerminalRenderer::drawChangedCells(Machine& machine, bool full) {
    const TextMemory& text = machine.text();
    for (int row = 0; row < screenRows_; ++row) {
        for (int col = 0; col < Video::kCols; ++col) {
            const Cell cell{text.charAt(col, row), text.attrAt(col, row)};
            Cell& shown = shown_[static_cast<size_t>(row * Video::kCols + col)];
            if (!full && cell == shown) continue;
            shown = cell;
            drawCell(col, row, cell);
        }
    }
}

void TerminalRenderer::drawCell(int col, int row, const Cell& cell) {
    // A cursor left on while the pen jumps about would flicker across the screen.
    if (cursorShown_ && !cursorHiddenForDrawing_) {
        out_ += kHideCursor;
        // cursorShown_ stays true, so the hide goes out once per frame and placeCursor knows to
        // show the cursor again.
        cursorHiddenForDrawing_ = true;
    }
    moveTo(col, row);
    usePen(penFor(cell.attr));
    appendUtf8(out_, glyphs_[cell.ch]);
    // Without line wrap the cursor stays on the last column: where it is then is unsure.
    termCol_ = col + 1 < shownCols_ ? col + 1 : -1;
}

void TerminalRenderer::placeCursor(Machine& machine) {
    const CursorState& cursor = machine.video().cursor();
    const bool wanted = cursor.visible() && cursor.col >= 0 && cursor.col < Video::kCols &&
                        cursor.row >= 0 && cursor.row < screenRows_;
    const bool showing = cursorShown_ && !cursorHiddenForDrawing_;
    if (wanted) {
        moveTo(cursor.col, cursor.row);
        if (!showing) out_ += kShowCursor;
    } else if (showing) {
        out_ += kHideCursor;
    }
    cursorShown_ = wanted;
    cursorHiddenForDrawing_ = false;
}

// Parameters are row first and count from 1: column 4, row 2 sends 3;5. Neighbouring cells drawn
// in turn need no move.
void TerminalRenderer::moveTo(int col, int row) {
    if (col == termCol_ && row == termRow_) return;
    out_ += "\x1b[";
    appendDecimal(out_, static_cast<unsigned>(row + 1));
    out_ += ';';
    appendDecimal(out_, static_cast<unsigned>(col + 1));
    out_ += 'H';
    termCol_ = col;
    termRow_ = row;
}

// Sends only what differs. The early return also matters because a sequence without parameters
// would reset all attributes.
void TerminalRenderer::usePen(const Pen& pen) {
    if (penKnown_ && pen == pen_) return;
    out_ += "\x1b[";
    const char* separator = "";
    if (!penKnown_ || pen.foreground != pen_.foreground) {
        appendRgb(out_, "38;2;", pen.foreground);
        separator = ";";
    }
    if (!penKnown_ || pen.background != pen_.background) {
        out_ += separator;
        appendRgb(out_, "48;2;", pen.background);
        separator = ";";
    }
    if (!penKnown_ || pen.blink != pen_.blink) {
        out_ += separator;
        out_ += pen.blink ? "5" : "25";
    }
    out_ += 'm';
    pen_ = pen;
    penKnown_ = true;
}

TerminalRenderer::Pen TerminalRenderer::penFor(uint8_t attribute) const {
    // With blinking on, bit 7 blinks the character and only three bits choose the background.
    const int background = blink_ ? (attribute >> 4) & 0x07 : attribute >> 4;
    // Attribute 0x9E with blinking on is foreground 14 on background 1, blinking; with it off,
    // foreground 14 on background 9, steady.
    return Pen{palette_[attribute & 0x0F], palette_[static_cast<size_t>(background)],
               blink_ && (attribute & 0x80) != 0};
}

} // namespace pc
