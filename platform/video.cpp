// Mode sets and font loading of the emulated video BIOS.
#include "platform/video.h"

#include <algorithm>

namespace pc {

void Video::setMode(TextMode mode) {
    mode_ = mode;
    const bool tall = mode == TextMode::Cols80Rows25;
    glyphHeight_ = tall ? 16 : 8;
    // The 8x16 font of 80x25 is the 8x8 one with every line doubled.
    for (int code = 0; code < 256; ++code)
        for (int line = 0; line < 16; ++line)
            font_[code * 16 + line] = tall ? kBiosFont8x8[code * 8 + line / 2]
                                           : (line < 8 ? kBiosFont8x8[code * 8 + line] : 0);
    memory_.setPageBytes(static_cast<size_t>(kCols * rows() * 2));
    memory_.clear();
    dac_.loadDefaults();
    blink_ = true;
    cursor_ = CursorState{};
    cursor_.startLine = tall ? 13 : 6;
    cursor_.endLine = tall ? 14 : 7;
    ++generation_;
}

void Video::loadUserFont(const uint8_t* glyphs, int first, int count, int bytesPerGlyph) {
    const int lines = std::clamp(bytesPerGlyph, 1, 16);
    for (int i = 0; i < count && first + i < 256; ++i) {
        const int code = first + i;
        if (code < 0) continue;
        for (int line = 0; line < 16; ++line)
            font_[code * 16 + line] = line < lines ? glyphs[i * bytesPerGlyph + line] : 0;
    }
    glyphHeight_ = lines; // the BIOS recalculates the character height
    ++generation_;
}

} // namespace pc
