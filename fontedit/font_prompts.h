// F1, F2 and F3: the file name prompts on rows 39 and 40 and the messages on rows 42 and 43;
// the question before a changed font is left unsaved.
#pragma once
#include "fontedit/font_editor.h"

namespace marvolt::fontedit {

// Saves the font as the answer (or the offered name) with ".gly".
void saveFontPrompt(FontEditor& editor);
// Load a GLY font, or import the glyphs of codes 32 to 174 from an ITF font; an empty answer
// loads nothing. A font that cannot be read leaves the editor's font as it was.
void loadGlyPrompt(FontEditor& editor);
void importItfPrompt(FontEditor& editor);
// Asks on the prompt rows whether to leave a changed font unsaved: true for Y; any other key
// clears the question and goes back to the editor.
bool confirmLeavingUnsaved(FontEditor& editor);

} // namespace marvolt::fontedit
