// ITF fonts as the editor imports them: 256 bytes skipped, then the glyphs of codes 32 to 174
// in the GLY layout; anything after them is not read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/textui/screen_font.h"

namespace marvolt::fontedit {

inline constexpr size_t kItfSkippedBytes = 256;
inline constexpr int kItfFirstCode = 32;
inline constexpr int kItfCodeCount = 143; // codes 32 to 174
inline constexpr size_t kItfGlyphBytes = kItfCodeCount * 8;
inline constexpr size_t kItfMinimumBytes = kItfSkippedBytes + kItfGlyphBytes; // 1400

// Replaces the glyphs of codes 32 to 174 from the file's bytes; a file shorter than 1400
// bytes is refused and leaves the font as it was.
bool importItfGlyphs(std::span<const uint8_t> file, GlyphFont& font);

} // namespace marvolt::fontedit
