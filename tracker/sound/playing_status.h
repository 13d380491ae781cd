// Kept while callers move to drawPlayingStatus(TextScreen&, const Replay&) in tracker/shell.
#pragma once

namespace marvolt {

// Row 13 of the process-wide text screen, for the tracker's one state record.
void drawPlayingStatus();

} // namespace marvolt
