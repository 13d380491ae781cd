// The player screen's keys that change its own state (tracks shown, the view), the order jump
// that moves the replay, and the position fields it keeps in the status panel.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"
#include "tracker/sound/replay_state.h"

namespace marvolt {

inline constexpr uint8_t kFewestPlayerTracks = 1;
inline constexpr uint8_t kLastJumpOrder = 99; // Right stops here

// Up and Down: one track line fewer or more, within 1..18.
void showFewerTracks(uint8_t& playerTracks);
void showMoreTracks(uint8_t& playerTracks);
// PgDn: the next view, up to Track-18.
void nextPlayerView(uint8_t& playerView);
// PgUp: the previous view, down to Notedots. True when the note history is to be cleared
// (the view was Values).
bool previousPlayerView(uint8_t& playerView);

enum class OrderStep : int8_t { Back = -1, Forward = 1 };
struct OrderJump {
    uint8_t playOrder = 0;
    uint8_t pattern = 0;
    bool operator==(const OrderJump&) const = default;
};
// Left or Right: the neighbouring order entry when a song plays, the entry names a pattern and
// the limits allow it (Right below entry 99, Left above entry 0); nothing otherwise.
std::optional<OrderJump> orderJump(bool playing, uint8_t playOrder,
                                   const std::array<uint8_t, kOrderEntries>& orderList,
                                   OrderStep step);
// Sets the replay to the jump's entry, its Pattern, cell 1 and row 0. The caller holds the
// interrupt lock, so that no tick reads a half-set position.
void applyOrderJump(ReplayState& replay, Song& song, const OrderJump& jump);

// The status panel's fields while the player runs: the row last played (63 while playRow is 0)
// at (25, 7) and playOrder at (13, 6).
TextSpans positionFieldSpans(uint8_t playRow, uint8_t playOrder);
// The panel's pattern field at (13, 7): the entry playOrder names, "--" from 64 on.
TextSpan playingPatternSpan(uint8_t playOrder, const std::array<uint8_t, kOrderEntries>& orderList);

} // namespace marvolt
