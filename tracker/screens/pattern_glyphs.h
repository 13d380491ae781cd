// Character codes of the screen font that the pattern editor draws with.
#pragma once
#include <cstdint>

namespace marvolt {

inline constexpr uint8_t kGlyphEmptyField = 0xFA; // the dot of an empty field
inline constexpr uint8_t kGlyphTitleFill = 0xFB;
inline constexpr uint8_t kGlyphMaskMark = 0xFC;
inline constexpr uint8_t kGlyphStereoLeft = 0xE0;
inline constexpr uint8_t kGlyphStereoMiddle = 0xE2;
inline constexpr uint8_t kGlyphStereoRight = 0xE1;

} // namespace marvolt
