// The video BIOS of the emulated VGA: text modes, the character generator, cursor, blinking.
#pragma once
#include <array>
#include <cstdint>

#include "platform/dac.h"
#include "platform/text_memory.h"

namespace pc {

enum class TextMode : uint8_t { Cols80Rows25, Cols80Rows50 };

struct CursorState {
    int col = 0, row = 0;  // 0-based
    uint8_t startLine = 6; // bit 5 set hides the cursor, as on the CRTC
    uint8_t endLine = 7;
    bool visible() const { return (startLine & 0x20) == 0 && startLine <= endLine; }
};

class Video {
  public:
    static constexpr int kCols = 80;
    static constexpr uint8_t kDisplayCombinationVga = 0x1A;

    Video(TextMemory& memory, Dac& dac) : memory_(memory), dac_(dac) {
        setMode(TextMode::Cols80Rows25);
    }

    // A mode set clears the page and brings back the adapter's own font and colours.
    void setMode(TextMode mode);
    TextMode mode() const { return mode_; }
    int rows() const { return mode_ == TextMode::Cols80Rows50 ? 50 : 25; }
    int glyphHeight() const { return glyphHeight_; }

    // AX=1110h: glyphs for `count` codes from `first`, `bytesPerGlyph` lines each.
    void loadUserFont(const uint8_t* glyphs, int first, int count, int bytesPerGlyph);
    // Scan line `line` of the glyph of `code` (bit 7 leftmost).
    uint8_t glyphLine(uint8_t code, int line) const { return font_[code * 16 + (line & 15)]; }

    // AX=1003h: true lets attribute bit 7 blink; false gives bright backgrounds.
    void setBlink(bool on) { blink_ = on; }
    bool blink() const { return blink_; }

    uint8_t displayCombination() const { return kDisplayCombinationVga; }
    void selectPage(uint8_t page) { page_ = page; }
    uint8_t page() const { return page_; }

    void setCursor(int col, int row) { cursor_.col = col, cursor_.row = row; }
    void setCursorShape(uint8_t start, uint8_t end) {
        cursor_.startLine = start, cursor_.endLine = end;
    }
    const CursorState& cursor() const { return cursor_; }

    // Grows with every change of font, mode or DAC that a frontend must redraw for.
    uint32_t generation() const { return generation_ + dac_.generation(); }

  private:
    TextMemory& memory_;
    Dac& dac_;
    TextMode mode_ = TextMode::Cols80Rows25;
    std::array<uint8_t, 256 * 16> font_{};
    int glyphHeight_ = 16;
    bool blink_ = true;
    uint8_t page_ = 0;
    CursorState cursor_{};
    uint32_t generation_ = 0;
};

// The adapter's own 8x8 character set, built into the programs.
extern const unsigned char kBiosFont8x8[2048];

} // namespace pc
