// Undo and redo in the running tracker: every change to the Song a key (or a screen's leave)
// makes becomes a step; Ctrl+Z and Ctrl+Y take the step back or make it again on the screen
// where it was made, with the cursor there and the chip brought in line with the Song.
#pragma once
#include <optional>

#include "common/textui/key.h"
#include "common/textui/screen.h"
#include "tracker/shell/screen_id.h"
#include "tracker/shell/undo_cursor.h"
#include "tracker/shell/undo_state.h"

namespace marvolt {

struct TrackerApp;

// Ctrl+Z (1Ah) and Ctrl+Y (19h) as plain characters; Alt+P, the extended 19h, is neither.
std::optional<UndoDirection> undoKeyOf(Key key);
// The screens that edit the Song take Ctrl+Z and Ctrl+Y.
bool screenTakesUndo(ScreenId screen);

// Watches the Song over one key or one leave of a screen and records what changed.
class SongChangeWatch {
  public:
    SongChangeWatch(TrackerApp& app, ScreenId screen);
    void afterKey(Key key);
    // A change a screen makes when left belongs to the step made on it just before.
    void afterLeave();

  private:
    void finish();

    TrackerApp& app_;
    ScreenId screen_;
    UndoCursor cursor_;
    bool wasModified_;
};

// Ends a step in the middle of a key, for a dialog whose every answer is a step of its own; it
// puts the cursor back where it was when the key came.
void closeUndoStep(TrackerApp& app, const char* label);

// A change made between keys (a note from a MIDI keyboard) on `screen`: joined to step `join`
// while that is still the newest step and not undone, else a step of its own from `cursor`.
// Gives the serial of the step that holds the change, 0 when nothing changed.
uint64_t recordChangeBetweenKeys(TrackerApp& app, ScreenId screen, const UndoCursor& cursor,
                                 const char* label, uint64_t join);

// Ctrl+Z or Ctrl+Y on a screen: leaves for the step's screen (this one again, too), where
// applyPendingUndo does the step; Stay with a message when there is nothing to do.
Next requestUndo(TrackerApp& app, UndoDirection direction);
// Before the next screen is made: the requested step applied, the cursor put back, the chip in
// line with the Song.
void applyPendingUndo(TrackerApp& app);
// After that screen's first drawing: what was undone or redone, on the status line.
void showUndoMessage(TrackerApp& app);

} // namespace marvolt
