// Edits of the pattern editor that work on rows, Tracks and the note-entry values: the Enter
// pick-up, the edit mask, row insert and delete in one Track, switching Tracks on and off and
// the reset of the Tracks' voices.
#pragma once
#include <cstdint>

#include "tracker/screens/pattern_editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

// Enter: the Cell's instrument (1 when it is no slot 1..99), volume, effect and parameter
// become the values that note entry writes.
void pickUpCell(const Cell& cell, EditorState& editor, PatternEditorState& state);
// ",": the mask bit of the cursor field's part of the Cell; nothing in the note and octave.
void toggleEditMask(PatternEditorState& state);

// Ins: rows `row`..62 of the Track move one down, row 63 falls off, row `row` becomes empty.
void insertRow(Pattern& pattern, int track, int row);
// Del: rows `row`+1..63 of the Track move one up, row 63 becomes empty.
void deleteRow(Pattern& pattern, int track, int row);

// Shift+F9.
void toggleTrackEnabled(Song& song, int track);
// Shift+F10: all on when all are off, otherwise all off.
void toggleAllTracks(Song& song);
// Backspace: every Track back on its default voice. Channel, kind and the 4OP flags are
// rebuilt by the track setup when the order list screen is left, not here.
void resetTrackVoices(Song& song);

} // namespace marvolt
