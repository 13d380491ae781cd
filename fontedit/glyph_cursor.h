// The glyph being edited and the pixel cursor on it, with the pixel toggle on the font buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/textui/screen_font.h"

namespace marvolt::fontedit {

// The editor offers only these codes; the other glyphs stay as loaded.
inline constexpr int kFirstEditableCode = 32;
inline constexpr int kLastEditableCode = 175;
inline constexpr int kGlyphSide = 8;

struct GlyphCursor {
    int code = kFirstEditableCode;
    int pixelX = 1; // 1 is the leftmost pixel (bit 7)
    int pixelY = 1; // 1 is the top scan line
};

// + and -: the next and previous editable code, wrapping between 175 and 32.
void nextCode(GlyphCursor& cursor);
void previousCode(GlyphCursor& cursor);
// The arrows: one pixel, stopping at the glyph's edges.
void movePixel(GlyphCursor& cursor, int dx, int dy);

// The font byte and bit under the cursor.
size_t pixelByte(const GlyphCursor& cursor);
uint8_t pixelMask(const GlyphCursor& cursor);
void togglePixel(GlyphFont& font, const GlyphCursor& cursor);

// Scan line `line` (0..7) of the glyph of `code`.
inline uint8_t glyphLine(const GlyphFont& font, int code, int line) {
    return font[static_cast<size_t>(code * kGlyphSide + line)];
}

} // namespace marvolt::fontedit
