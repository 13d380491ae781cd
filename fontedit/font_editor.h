// fontedit: the font editor's state and its program body.
#pragma once
#include <cstdint>
#include <string>

#include "common/textui/console.h"
#include "common/textui/key.h"
#include "common/textui/screen.h"
#include "common/textui/screen_font.h"
#include "common/textui/text_screen.h"
#include "fontedit/glyph_cursor.h"
#include "fontedit/test_page.h"

namespace pc {
class Machine;
}

namespace marvolt::fontedit {

inline constexpr const char* kStartFont = "marvol.gly";
inline constexpr const char* kStartFontName = "marvol"; // offered by the save prompt at first

struct FontEditor {
    explicit FontEditor(pc::Machine& m) : machine(m), screen(m), console(screen) {}
    FontEditor(const FontEditor&) = delete;
    FontEditor& operator=(const FontEditor&) = delete;

    pc::Machine& machine;
    TextScreen screen;
    Console console;
    GlyphFont font{};
    GlyphCursor cursor;
    std::string saveName = kStartFontName; // the font last loaded or saved, without ".gly"
    GlyphFont fontOnDisk{};                // as last loaded or saved: what Esc compares with
    TestPage testPage;
};

// The font now is the one last loaded or saved (under `name`, without ".gly").
void rememberFontOnDisk(FontEditor& editor, const std::string& name);

// One key of the editing screen, with the glyph, its code and the cursor drawn again after it
// unless the key leaves.
Next handleEditorKey(FontEditor& editor, const Key& key);

// The whole program: help, start, the editing screen; returns the exit code.
int runFontEditor(pc::Machine& machine);

} // namespace marvolt::fontedit
