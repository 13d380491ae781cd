// The player screen's lower views: the hexadecimal dump of the replay state (Values) and the
// window on the playing pattern (Track-18), with the view list beside the track lines.
#pragma once
#include <cstdint>
#include <string>

#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"
#include "tracker/sound/replay_state.h"

namespace marvolt {

enum PlayerView : uint8_t { kNotedotsView = 1, kValuesView = 2, kTrack18View = 3 };

inline constexpr int kViewFirstRow = 31; // rows 31..50 belong to the view
inline constexpr int kViewLastRow = 50;
inline constexpr const char* kTrack18Header =
    " 01  02  03  04  05  06  07  08  09  10  11  12  13  14  15  16  17  18";

// The three view names at column 73, rows 12..14, the current one highlighted.
TextSpans viewListSpans(uint8_t view);

// Values, track t on row t + 32: "tt - " and the register images and replay fields in groups.
std::string valuesRowText(int track, const TrackState& state);

// Track-18 on rows 32..48: the pattern rows around the playing one, the row just played on
// row 40. `pattern` may be null (no Pattern chosen yet): its rows read as empty.
TextSpans track18Window(const Pattern* pattern, uint8_t playRow, const Song& song);

} // namespace marvolt
