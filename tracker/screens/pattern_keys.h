// The pattern editor's own keys: which key does what, and the operations they run on the Song
// and the editor state. The keys every screen shares (F1, F3, F10, Esc, the play keys) are the
// screen loop's.
#pragma once
#include <cstdint>

#include "common/textui/key.h"
#include "tracker/screens/pattern_edit_outcome.h"
#include "tracker/screens/pattern_editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

// Each command but None and FieldEntry is one row of the table in pattern_keys.cpp: its keys,
// its action and what the screen does after it.
enum class PatternCommand : uint8_t {
    None,
    // cursor and view
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    PageUp,
    PageDown,
    NextTrack,
    PreviousTrack,
    // selection
    OctaveUp,
    OctaveDown,
    InstrumentUp,
    InstrumentDown,
    PatternUp,
    PatternDown,
    // editing
    FieldEntry, // the key is an entry key of the cursor field
    PickUp,
    ToggleEditMask,
    InsertRow,
    DeleteRow,
    ToggleTrack,
    ToggleAllTracks,
    ResetVoices,
    MarkBegin,
    MarkEnd,
    MarkTrackOrPattern,
    Unmark,
    Copy,
    Paste,
    TransposeUp,
    TransposeDown,
    VolumeUp,
    VolumeDown,
    // dialogs and screens the editor opens itself
    NewSong,
    SaveSong,
    OpenSongBrowser,
};

// What a key does with the cursor in `cursorField`; None for keys the editor does not take.
// Letters count in upper case.
// An ordinary character and an extended key with the same code are different keys.
PatternCommand decodePatternKey(Key key, int cursorField);
// NewSong, SaveSong and OpenSongBrowser: the screen runs them, `applyPatternCommand` does not.
bool isScreenCommand(PatternCommand command);

// Runs one command on the edited Pattern of `song`; `key` is the key that decoded to it (field
// entry needs it). Sets the Song's modified flag when the Pattern or the track setup came out
// different (field entry reports it itself), and asks for a redraw when the view scrolled.
EditOutcome applyPatternCommand(PatternCommand command, Key key, Song& song, EditorState& editor,
                                PatternEditorState& state);

} // namespace marvolt
