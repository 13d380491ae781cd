// Which character cells differ from the picture last drawn, as a few rectangles of cells.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/video.h"
#include "platform/window/rasterise.h"

namespace pc {

class TextMemory;

inline constexpr int kMostRows = 50;

// Everything besides the cells' own bytes that decides how the picture looks.
struct PictureState {
    uint32_t videoGeneration = 0; // font, mode and DAC
    int rows = 0;
    bool blinkEnabled = false;
    bool blinkPhase = false;  // blinking characters show
    bool cursorPhase = false; // the cursor shows
    CursorState cursor{};
};

bool operator==(const PictureState& a, const PictureState& b);

class DirtyCells {
  public:
    // The cells to redraw for `state` since the last call, which then count as drawn:
    // every cell after a change of font, mode, DAC or blink setting (and on the first
    // call), else the changed characters and attributes, the blinking characters when the
    // blink phase turns, and the old and new cursor cells when the cursor changes.
    std::vector<CellRect> take(const TextMemory& text, const PictureState& state);
    // The next call gives the whole screen.
    void invalidate() { valid_ = false; }

  private:
    // Columns first..end-1 of one row need drawing; empty when end <= first.
    struct Span {
        int first = Video::kCols;
        int end = 0;
        void add(int col);
        bool empty() const { return end <= first; }
    };
    using RowSpans = std::array<Span, kMostRows>;

    bool needsEverything(const PictureState& state) const;
    void compareCells(const TextMemory& text, const PictureState& state, RowSpans& spans);
    void markCursors(const PictureState& state, RowSpans& spans) const;
    static std::vector<CellRect> rectsFrom(const RowSpans& spans, int rows);

    std::array<uint16_t, Video::kCols * kMostRows> shown_{}; // character | attribute << 8
    PictureState state_{};
    bool valid_ = false;
};

} // namespace pc
