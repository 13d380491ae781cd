// Moving over the editable codes and pixels, and flipping one pixel.
#include "fontedit/glyph_cursor.h"

#include <algorithm>

namespace marvolt::fontedit {

void nextCode(GlyphCursor& cursor) {
    cursor.code = cursor.code >= kLastEditableCode ? kFirstEditableCode : cursor.code + 1;
}

void previousCode(GlyphCursor& cursor) {
    cursor.code = cursor.code <= kFirstEditableCode ? kLastEditableCode : cursor.code - 1;
}

void movePixel(GlyphCursor& cursor, int dx, int dy) {
    cursor.pixelX = std::clamp(cursor.pixelX + dx, 1, kGlyphSide);
    cursor.pixelY = std::clamp(cursor.pixelY + dy, 1, kGlyphSide);
}

size_t pixelByte(const GlyphCursor& cursor) {
    return static_cast<size_t>(cursor.code * kGlyphSide + cursor.pixelY - 1);
}

uint8_t pixelMask(const GlyphCursor& cursor) {
    return static_cast<uint8_t>(0x80 >> (cursor.pixelX - 1));
}

void togglePixel(GlyphFont& font, const GlyphCursor& cursor) {
    font[pixelByte(cursor)] ^= pixelMask(cursor);
}

} // namespace marvolt::fontedit
