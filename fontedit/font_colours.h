// The font editor's colours by what they show. It never loads a palette of its own, so these are
// indexes into the adapter's standard sixteen colours.
#pragma once
#include <cstdint>

namespace marvolt::fontedit {

inline constexpr uint8_t kBlack = 0, kBlue = 1, kLightGrey = 7, kYellow = 14, kWhite = 15;

// Banner, key lines, prompts and the test mode's help line.
inline constexpr uint8_t kBarText = kWhite, kBarBackground = kBlue;
// The character table, the code display, the glyph's free pixels and the test mode's numbers.
inline constexpr uint8_t kPlainText = kWhite, kPlainBackground = kBlack;
// A set pixel of the magnified glyph is a blank in this background.
inline constexpr uint8_t kPixelSet = kLightGrey;
// What the console types in on the editing screen, and the blanks that take a prompt away.
inline constexpr uint8_t kEditText = kYellow, kClearedText = kLightGrey;
// Where the test mode's pen starts, and how far PgUp/PgDn and Home/End step it.
inline constexpr uint8_t kPenStartText = kWhite, kPenStartBackground = kBlack;
inline constexpr uint8_t kLastColour = 15;

} // namespace marvolt::fontedit
