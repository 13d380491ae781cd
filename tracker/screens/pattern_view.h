// The pattern editor's drawing: the track headers, the 32 rows in view with their bars and
// marks, and the edit-mask indicator under the cursor Track.
#pragma once

#include "tracker/screens/pattern_editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

class TextScreen;

// Rows 16 to 49 for the edited Pattern (a number above 63 shows Pattern 1).
void drawPattern(TextScreen& screen, const Song& song, const EditorState& editor,
                 const PatternEditorState& state);
// Row 49 under the cursor Track; the rest of the row stays.
void drawMaskIndicator(TextScreen& screen, const EditorState& editor,
                       const PatternEditorState& state);
// Takes the indicator away from under `track`, when that Track is in view.
void eraseMaskIndicator(TextScreen& screen, const PatternEditorState& state, int track);

} // namespace marvolt
