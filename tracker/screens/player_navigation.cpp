// Player screen keys and the order jump.
#include "tracker/screens/player_navigation.h"

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "tracker/screens/player_views.h"

namespace marvolt {

namespace {
constexpr uint8_t kPanelFg = colour::kYellow, kPanelBg = colour::kBackgroundDark;
} // namespace

void showFewerTracks(uint8_t& playerTracks) {
    if (playerTracks > kFewestPlayerTracks) --playerTracks;
}

void showMoreTracks(uint8_t& playerTracks) {
    if (playerTracks < kTracks) ++playerTracks;
}

void nextPlayerView(uint8_t& playerView) {
    if (playerView < kTrack18View) ++playerView;
}

bool previousPlayerView(uint8_t& playerView) {
    const bool leavesValues = playerView == kValuesView;
    if (playerView > kNotedotsView) --playerView;
    return leavesValues;
}

std::optional<OrderJump> orderJump(bool playing, uint8_t playOrder,
                                   const std::array<uint8_t, kOrderEntries>& orderList,
                                   OrderStep step) {
    if (!playing) return std::nullopt;
    if (step == OrderStep::Forward && playOrder >= kLastJumpOrder) return std::nullopt;
    if (step == OrderStep::Back && playOrder == 0) return std::nullopt;
    const auto order = static_cast<uint8_t>(playOrder + static_cast<int>(step));
    const uint8_t entry = orderList[order];
    if (entry >= kPatterns) return std::nullopt;
    return OrderJump{order, entry};
}

void applyOrderJump(ReplayState& replay, Song& song, const OrderJump& jump) {
    replay.playOrder = jump.playOrder;
    replay.pattern = song.patterns[jump.pattern].get();
    replay.cellIndex = 1;
    replay.playRow = 0;
}

TextSpans positionFieldSpans(uint8_t playRow, uint8_t playOrder) {
    // playRow is already the next row to be read.
    return {
        {25, 7, padTwo(decimal(playRow == 0 ? 63 : playRow - 1)), kPanelFg, kPanelBg},
        {13, 6, padThree(decimal(playOrder)), kPanelFg, kPanelBg},
    };
}

TextSpan playingPatternSpan(uint8_t playOrder,
                            const std::array<uint8_t, kOrderEntries>& orderList) {
    const uint8_t entry = orderList[playOrder];
    return {13, 7, entry >= kPatterns ? std::string("--") : padTwo(decimal(entry)), kPanelFg,
            kPanelBg};
}

} // namespace marvolt
