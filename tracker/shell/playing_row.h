// Row 13 on each polling turn of a tracker screen: where the replay is while a song plays,
// otherwise blank.
#pragma once

namespace marvolt {

struct TrackerApp;

void updatePlayingRow(TrackerApp& app);

} // namespace marvolt
