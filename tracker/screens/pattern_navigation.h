// Cursor and view moves of the pattern editor, and the selection of octave, instrument and
// pattern. At a limit a move does nothing; the view follows the cursor by whole tracks and rows.
#pragma once

#include "tracker/screens/pattern_editor_state.h"

namespace marvolt {

void cursorLeft(EditorState& editor, PatternEditorState& state);
void cursorRight(EditorState& editor, PatternEditorState& state);
void cursorUp(EditorState& editor, PatternEditorState& state);
// One row down, scrolling at the bottom of the view, staying at row 63 (also `cursorDownOne`).
void cursorDown(EditorState& editor, PatternEditorState& state);
void pageUp(EditorState& editor, PatternEditorState& state);
void pageDown(EditorState& editor, PatternEditorState& state);
// Tab: field 1 of the next Track; nothing at Track 18.
void nextTrack(EditorState& editor, PatternEditorState& state);
// Shift+Tab: field 1, and the previous Track when there is one.
void previousTrack(EditorState& editor, PatternEditorState& state);

void octaveUp(EditorState& editor);
void octaveDown(EditorState& editor);
void instrumentUp(EditorState& editor);
void instrumentDown(EditorState& editor);
void patternUp(EditorState& editor);
void patternDown(EditorState& editor);

} // namespace marvolt
