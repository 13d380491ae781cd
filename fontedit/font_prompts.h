// F1, F2 and F3: the file name prompts on rows 39 and 40 and the messages on rows 42 and 43.
#pragma once
#include "fontedit/font_editor.h"

namespace marvolt::fontedit {

// Saves the font as the answer (or the offered name) with ".gly".
void saveFontPrompt(FontEditor& editor);
// Load a GLY font, or import the glyphs of codes 32 to 174 from an ITF font; an empty answer
// loads nothing. A font that cannot be read leaves the editor's font as it was.
void loadGlyPrompt(FontEditor& editor);
void importItfPrompt(FontEditor& editor);

} // namespace marvolt::fontedit
