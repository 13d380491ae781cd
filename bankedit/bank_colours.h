// The bank editor's colours by what they show, as indexes into its own palette (set in
// bank_editor.cpp): greens from the darkest, 0, to the brightest, 10, then a few accents.
#pragma once
#include <cstdint>

namespace marvolt::bankedit {

// The page as cleared, and the questions on the prompt row.
inline constexpr uint8_t kPageText = 7, kPageBackground = 0;
inline constexpr uint8_t kQuestionText = 15;
// The splash box.
inline constexpr uint8_t kSplashTitle = 15, kSplashFrame = 2, kSplashBackground = 1;

// The outer box, and the hatch that takes a question back from the prompt row.
inline constexpr uint8_t kMainTitle = 15, kMainFrame = 5, kPromptHatch = 5;
// The two help lines and the memory line at the bottom.
inline constexpr uint8_t kHelpText = 11, kHelpSecondText = 10, kMemoryText = 6;
inline constexpr uint8_t kBottomBackground = 3;

// The three windows: frames, titles (every title turns kListTitle once a frame is redrawn),
// the count below the list and the scroll indicator in the right frame.
inline constexpr uint8_t kFrame = 3, kActiveFrame = 9;
inline constexpr uint8_t kInstrumentsTitle = 14, kListTitle = 13;
inline constexpr uint8_t kCountText = 8;
inline constexpr uint8_t kIndicatorTrack = 5, kIndicatorTrackBackground = 1, kIndicatorThumb = 9;

// List rows: the cursor row, and the name and sum of other rows. The bank window has a cursor
// bar of its own and no sums.
struct RowColours {
    uint8_t cursorFg, cursorBg, nameFg, sumFg;
};
inline constexpr RowColours kListRows{.cursorFg = 12, .cursorBg = 6, .nameFg = 14, .sumFg = 5};
inline constexpr RowColours kBankRows{.cursorFg = 13, .cursorBg = 4, .nameFg = 14, .sumFg = 14};
// A row's background when it sounds like the selection of the other list window, or of its own.
inline constexpr uint8_t kLikeOtherSelection = 2, kLikeOwnSelection = 4;

// The MESSAGE box.
inline constexpr uint8_t kMessageTitle = 10, kMessageFrame = 4, kMessageText = 13;
inline constexpr uint8_t kMessageBackground = 1;

} // namespace marvolt::bankedit
