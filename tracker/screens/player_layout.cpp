// Places and colours of the player screen's fixed parts.
#include "tracker/screens/player_layout.h"

#include <string>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "tracker/screens/player_views.h"

namespace marvolt {

namespace {
constexpr uint8_t kLower = colour::kBackgroundLight, kUpper = colour::kPatternBackground,
                  kFieldBg = colour::kPatternBackground;
constexpr char kFill = '\xFB', kCentreMark = '\xB3';

struct Column {
    int left, right; // the frame's corners
    int fillColumn, fillWidth;
    char fill;
    uint8_t fillFg;
};
constexpr Column kColumns[] = {
    {3, 25, 4, 21, kFill, colour::kBackgroundLight}, // meters
    {29, 60, 31, 26, ' ', colour::kWhite},           // instrument
    {61, 72, 62, 10, ' ', colour::kWhite},           // effect
};
} // namespace

PlayerLayout playerLayout(int playerTracks, uint8_t playerView) {
    PlayerLayout layout;
    const int n = playerTracks;
    layout.spans.push_back(
        {1, 10, "Ch Bars                  Key Instrument                      Effect     View",
         colour::kGreen, colour::kBackgroundDark});
    for (const Column& c : kColumns) {
        layout.frames.push_back(
            {c.left, 11, c.right, n + 12, kLower, kUpper, colour::kBackgroundDark});
        for (int row = 12; row <= n + 11; ++row)
            layout.spans.push_back({c.fillColumn, row,
                                    std::string(static_cast<size_t>(c.fillWidth), c.fill), c.fillFg,
                                    kFieldBg});
    }
    const TextSpans views = viewListSpans(playerView);
    layout.spans.insert(layout.spans.end(), views.begin(), views.end());
    if (playerView == kTrack18View)
        layout.spans.push_back({4, 31, kTrack18Header, 12, colour::kBackgroundDark});
    for (int t = 1; t <= n; ++t) {
        layout.spans.push_back({1, t + 11, padTwo(decimal(t)), 15, colour::kBackgroundDark});
        layout.spans.push_back(
            {14, t + 11, std::string(1, kCentreMark), 13, colour::kBackgroundDark});
    }
    return layout;
}

} // namespace marvolt
