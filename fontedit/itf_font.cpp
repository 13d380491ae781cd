// Copying the ITF's glyph block over codes 32 to 174.
#include "fontedit/itf_font.h"

#include <algorithm>

namespace marvolt::fontedit {

bool importItfGlyphs(std::span<const uint8_t> file, GlyphFont& font) {
    if (file.size() < kItfMinimumBytes) return false;
    const auto glyphs = file.subspan(kItfSkippedBytes, kItfGlyphBytes);
    std::copy(glyphs.begin(), glyphs.end(), font.begin() + kItfFirstCode * 8);
    return true;
}

} // namespace marvolt::fontedit
