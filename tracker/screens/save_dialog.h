// The save dialog: a box with the song directory, an eight-character name field, the overwrite
// question, a trial of the target, then the save. The pattern editor's Ctrl+W and the exit
// sequence run it, each in its own form.
#pragma once
#include <cstdint>

#include "tracker/screens/save_dialog_rules.h"

namespace marvolt {

struct TrackerApp;

enum class SaveDialogResult : uint8_t {
    Saved,
    Cancelled,  // Esc in the name field
    NotSaved,   // an empty name, or anything but yes at the overwrite question
    SaveFailed, // the trial or the save itself failed; the file that was there is kept
};

// In the pattern editor's form a failure goes to the status line and a successful save names
// the song's file; in the exit form a failure is written into the box and waits for a key.
SaveDialogResult saveSongDialog(TrackerApp& app, SaveDialogCaller caller);

// The exit sequence's question for a modified song: "Save song ???" until the song is saved,
// the user declines with N, or cancels the name with Esc.
void saveBeforeExit(TrackerApp& app);

} // namespace marvolt
