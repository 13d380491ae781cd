// The running tracker: everything it keeps between screens, owned by the tracker's main (or a
// test) and handed to every screen by reference.
#pragma once

#include "common/textui/text_screen.h"
#include "tracker/instruments/instrument_editor_state.h"
#include "tracker/screens/cell_cursor.h"
#include "tracker/screens/order_list_editing.h"
#include "tracker/screens/pattern_editor_state.h"
#include "tracker/screens/player_views.h"
#include "tracker/shell/configuration.h"
#include "tracker/shell/editor_state.h"
#include "tracker/shell/midi_state.h"
#include "tracker/shell/panel_memory.h"
#include "tracker/shell/recovery_state.h"
#include "tracker/shell/screen_id.h"
#include "tracker/shell/status_line.h"
#include "tracker/shell/undo_state.h"
#include "tracker/song/song.h"
#include "tracker/sound/replay.h"

namespace pc {
class Machine;
}

namespace marvolt {

struct TrackerApp {
    // The machine outlives the tracker. The replay's status-line hook is the status line's.
    explicit TrackerApp(pc::Machine& machine);
    TrackerApp(const TrackerApp&) = delete;
    TrackerApp& operator=(const TrackerApp&) = delete;

    pc::Machine& machine;
    TextScreen screen;
    StatusLine status{screen}; // row 14, counted down by the tick
    Song song;
    Replay replay; // after the song it plays
    EditorState editor;
    Configuration config;
    ScreenId screenId = kScreenPatternEditor;
    PanelMemory panel;
    PatternEditorState patternEditor;       // kept between visits of the pattern editor
    SavedCursorColour cursorColour;         // the cursor cell of the screen shown
    InstrumentEditorState instrumentEditor; // kept between visits of the instrument editor
    OrderListPlace orderPlace; // the order list cursor's digit and line, kept between visits
    uint8_t playerView = kNotedotsView; // the player screen's view, kept between visits
    UndoState undo;                     // the Song's history of changes
    RecoveryState recovery;             // the unsaved Song's copy in the song directory
    MidiState midi;                     // the MIDI keyboard behind the MPU-401
};

} // namespace marvolt
