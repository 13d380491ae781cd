// The player screen's full drawing as data: title bar, column heads, the three frames around
// the track lines with their fills, the view list, track numbers and meter centres.
#pragma once
#include <vector>

#include "tracker/screens/bevel_frame.h"
#include "tracker/screens/text_span.h"

namespace marvolt {

inline constexpr int kPlayerClearedFirstRow = 10; // rows 10..32 are cleared first
inline constexpr int kPlayerClearedLastRow = 32;

struct PlayerLayout {
    std::vector<BevelFrame> frames; // drawn first
    TextSpans spans;                // then these: heads, fills, view list, track numbers
};
// For `playerTracks` lines (1..18) and the view 1..3 (Track-18 adds its track header).
PlayerLayout playerLayout(int playerTracks, uint8_t playerView);

} // namespace marvolt
