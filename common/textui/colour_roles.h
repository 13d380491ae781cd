// The sixteen colour indexes and their fixed uses on every screen, with the palette editor's
// label for each.
#pragma once
#include <array>
#include <cstdint>

namespace marvolt::colour {

inline constexpr uint8_t kBackgroundDark = 0;    // background 1, dark green
inline constexpr uint8_t kBackgroundLight = 1;   // background 2, light green; panel labels' bg
inline constexpr uint8_t kPatternBackground = 2; // black
inline constexpr uint8_t kBar16 = 3;             // rows at multiples of 16
inline constexpr uint8_t kBar4 = 4;              // rows at multiples of 4
inline constexpr uint8_t kAreaSelected = 5;
inline constexpr uint8_t kBar16Selected = 6;
inline constexpr uint8_t kBar4Selected = 7;
inline constexpr uint8_t kCursor = 8; // bright; the cursor cell is kWhite on kCursor
inline constexpr uint8_t kFourOpTrack = 9;
inline constexpr uint8_t kDisabled = 10; // dark
inline constexpr uint8_t kRed = 11;      // bars and others
inline constexpr uint8_t kYellow = 12;   // bars and main text; panel values
inline constexpr uint8_t kGreen = 13;    // bars
inline constexpr uint8_t kVeryDark = 14;
inline constexpr uint8_t kWhite = 15; // white texts; panel labels

inline constexpr int kRoleCount = 16;

// Labels by colour index, as the palette editor shows them.
inline constexpr std::array<const char*, kRoleCount> kRoleLabels = {
    "Background 1, dark green",
    "Background 2, light green",
    "Pattern background, black",
    "16 bar color",
    "4 bar color",
    "Area selected",
    "16 bar selected",
    "4 bar selected",
    "Cursor, bright",
    "4op track",
    "Disabled, dark",
    "Bar & others, red",
    "Bar & main text, yellow",
    "Bar, Green",
    "Very dark",
    "White texts",
};

} // namespace marvolt::colour
