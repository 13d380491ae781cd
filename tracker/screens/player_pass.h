// One turn of the player screen's loop as a function: from a copy of the replay state, the
// screen's own state and the Song to everything the turn draws, and what it hands back to the
// replay (the meters it drew count down, a used beat is cleared).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tracker/screens/note_history.h"
#include "tracker/screens/player_views.h"
#include "tracker/screens/screen_cell.h"
#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"
#include "tracker/sound/replay_state.h"

namespace marvolt {

// Reset on every entry to the screen (the view survives; it lives beside this).
struct PlayerScreenState {
    uint8_t playerTracks = kTracks;
    NoteHistory noteHistory;
    std::array<bool, kTracks + 1> vuShown{}; // tracks 1..18
};

struct PlayerPass {
    TextSpans spans;
    std::vector<ScreenCell> cells; // the meters
    // Tracks whose vuA and vuB the screen counts down by one (each when above 0).
    std::array<bool, kTracks + 1> meterDrawn{};
    bool beatUsed = false; // the screen clears beatFlag
};

// `replay` is the copy taken for this turn; `playerView` is 1..3.
PlayerPass playerPass(const ReplayState& replay, const Song& song, uint8_t playerView,
                      PlayerScreenState& state);

// Counts the meters down and clears a used beat; call with the interrupt lock held.
void handBackPass(ReplayState& replay, const PlayerPass& pass);

} // namespace marvolt
