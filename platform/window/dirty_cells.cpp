// Dirty-cell tracking against a copy of the characters and attributes last drawn.
#include "platform/window/dirty_cells.h"

#include <algorithm>

#include "platform/text_memory.h"

namespace pc {

namespace {

bool sameCursor(const CursorState& a, const CursorState& b) {
    return a.col == b.col && a.row == b.row && a.startLine == b.startLine && a.endLine == b.endLine;
}

// Cursor positions arrive unchecked from Video::setCursor, and markCursors uses the row as an
// index into the spans, so this test keeps that index in range.
bool onScreen(const CursorState& cursor, int rows) {
    return cursor.col >= 0 && cursor.col < Video::kCols && cursor.row >= 0 && cursor.row < rows;
}

} // namespace

bool operator==(const PictureState& a, const PictureState& b) {
    return a.videoGeneration == b.videoGeneration && a.rows == b.rows &&
           a.blinkEnabled == b.blinkEnabled && a.blinkPhase == b.blinkPhase &&
           a.cursorPhase == b.cursorPhase && sameCursor(a.cursor, b.cursor);
}

// A span has no gaps: an empty one (80, 0) becomes 5..6 after add(5) and 5..10 after add(9), so
// columns 6 to 8 are redrawn too.
void DirtyCells::Span::add(int col) {
    first = std::min(first, col);
    end = std::max(end, col + 1);
}

// Blink phase and cursor are left out on purpose: compareCells and markCursors turn those changes
// into single cells.
bool DirtyCells::needsEverything(const PictureState& state) const {
    return !valid_ || state.videoGeneration != state_.videoGeneration ||
           state.rows != state_.rows || state.blinkEnabled != state_.blinkEnabled;
}

// Needs state.rows to be at most kMostRows, the size of both shown_ and the spans.
void DirtyCells::compareCells(const TextMemory& text, const PictureState& state, RowSpans& spans) {
    const bool blinkTurned = state.blinkEnabled && state.blinkPhase != state_.blinkPhase;
    for (int row = 0; row < state.rows; ++row)
        for (int col = 0; col < Video::kCols; ++col) {
            const uint8_t attribute = text.attrAt(col, row);
            // Character 41h with attribute 07h gives 0741h, so one comparison covers both bytes.
            const auto cell = static_cast<uint16_t>(text.charAt(col, row) | attribute << 8);
            uint16_t& shown = shown_[static_cast<size_t>(row * Video::kCols + col)];
            if (cell != shown || (blinkTurned && (attribute & 0x80) != 0)) spans[row].add(col);
            shown = cell;
        }
}

// A cursor that shows in neither picture leaves its cells alone wherever it went.
void DirtyCells::markCursors(const PictureState& state, RowSpans& spans) const {
    const bool changed =
        state.cursorPhase != state_.cursorPhase || !sameCursor(state.cursor, state_.cursor);
    if (!changed || !(state.cursorPhase || state_.cursorPhase)) return;
    // The old cell is marked to wipe the cursor, the new one to draw it.
    for (const CursorState& cursor : {state_.cursor, state.cursor})
        if (onScreen(cursor, state.rows)) spans[cursor.row].add(cursor.col);
}

// Rows in a run with the same columns merge, so that a full-screen change is one rect.
std::vector<CellRect> DirtyCells::rectsFrom(const RowSpans& spans, int rows) {
    std::vector<CellRect> rects;
    for (int row = 0; row < rows; ++row) {
        const Span& span = spans[row];
        if (span.empty()) continue;
        CellRect* last = rects.empty() ? nullptr : &rects.back();
        // Rows 3 and 4 that both span 10..20 become one rect of two rows; a clean row between them
        // or other columns start a new one.
        if (last && last->row + last->rows == row && last->col == span.first &&
            last->cols == span.end - span.first)
            ++last->rows;
        else
            rects.push_back(CellRect{span.first, row, span.end - span.first, 1});
    }
    return rects;
}

std::vector<CellRect> DirtyCells::take(const TextMemory& text, const PictureState& state) {
    const bool everything = needsEverything(state);
    RowSpans spans{};
    // Runs even when everything is redrawn, because it also refreshes shown_; otherwise the next
    // call would report the same cells again.
    compareCells(text, state, spans);
    if (!everything) markCursors(state, spans);
    // Only now, since the steps above compare against the previous state.
    state_ = state;
    valid_ = true;
    if (everything) return {CellRect{0, 0, Video::kCols, state.rows}};
    return rectsFrom(spans, state.rows);
}

} // namespace pc
