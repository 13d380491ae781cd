// The marked area of the pattern editor and what works on it: marking, copy and paste through
// the clipboard, transposition and volume steps.
#pragma once
#include <optional>

#include "tracker/screens/pattern_edit_outcome.h"
#include "tracker/screens/pattern_editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

// Alt+B and Alt+E: one end of the area at the cursor; the area moves to the cursor Track.
void markBeginAtCursor(const EditorState& editor, PatternEditorState& state);
void markEndAtCursor(const EditorState& editor, PatternEditorState& state);
// Alt+L: the cursor Track, then the whole Pattern, then the Track again, ...
void markTrackOrPattern(const EditorState& editor, PatternEditorState& state);
// Alt+U.
StatusMessage unmark(PatternEditorState& state);

// Whether an area operation has something to work on: the whole Pattern, or a Track 1..18
// with markBegin strictly before markEnd.
bool hasArea(const PatternEditorState& state);

// Alt+C. Without an area the clipboard is emptied and nothing is reported.
std::optional<StatusMessage> copyArea(const Pattern& pattern, PatternEditorState& state);
// Alt+P: a whole Pattern replaces the Pattern; an area is inserted at the cursor into the cursor
// Track, pushing the rows below down (what passes row 63 is lost). Nothing with an empty
// clipboard.
void pasteClipboard(Pattern& pattern, const EditorState& editor, const PatternEditorState& state);

// Alt+Q and Alt+A: one semitone up or down; B in octave 7 and C in octave 0 stay, note cuts
// and empty notes are never touched.
void transposeArea(Pattern& pattern, const PatternEditorState& state, bool up);
// Alt+I and Alt+J: the shown volume one up or down, an empty volume acting as the top of the
// scale; Cells without note, instrument and volume stay.
void stepAreaVolumes(Pattern& pattern, const PatternEditorState& state, bool up);

} // namespace marvolt
