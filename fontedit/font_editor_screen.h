// What the font editor draws: the banner and key lines, the table of the editable characters,
// the magnified glyph with the code of the current character, and the cursor on its pixel.
#pragma once
#include "common/textui/console.h"
#include "common/textui/screen_font.h"
#include "common/textui/text_screen.h"
#include "fontedit/glyph_cursor.h"

namespace marvolt::fontedit {

inline constexpr const char* kBanner =
    "Marvolt font editor version 0.5 - glyphs for the Marvolt screen, 8x8 pixels";

void drawBannerAndKeyLines(TextScreen& screen);
// Codes 32 to 175, 50 to a row from column 30 of row 5, shown with whatever font is loaded.
void drawCharacterTable(TextScreen& screen);
// Rows 5 to 12, columns 11 to 18: a set pixel is a blank in 0 on 7.
void drawMagnifiedGlyph(TextScreen& screen, const GlyphFont& font, int code);
void drawCodeDisplay(TextScreen& screen, int code);
// The text cursor stands on the magnified pixel, as a full block.
void placePixelCursor(Console& console, const GlyphCursor& cursor);
void setEditorCursorShape(TextScreen& screen);

} // namespace marvolt::fontedit
