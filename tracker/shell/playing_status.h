// The playing-status line on row 13: where the replay is.
#pragma once

namespace marvolt {

class Replay;
class TextScreen;

// Drawn by the screens on every turn of their loops while a song plays.
void drawPlayingStatus(TextScreen& screen, const Replay& replay);

} // namespace marvolt
