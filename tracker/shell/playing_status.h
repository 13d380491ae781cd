// The playing-status line on row 13: where the replay is, and its clearing by the play keys.
#pragma once

namespace marvolt {

class Replay;
class StatusLine;
class TextScreen;

// Drawn by the screens on every turn of their loops while a song plays.
void drawPlayingStatus(TextScreen& screen, const Replay& replay);
// Row 13 blanked, while the status line is enabled; what a PlayOutcome's clearPlayingStatus
// asks for.
void clearPlayingStatus(TextScreen& screen, StatusLine& status);

} // namespace marvolt
