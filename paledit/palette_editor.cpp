// The palette editor's start and its one screen; the screen and colours are left as they are at
// the end.
#include "paledit/palette_editor.h"

#include <string>

#include "common/textui/console.h"
#include "common/textui/key.h"
#include "common/textui/screen.h"
#include "common/textui/screen_loop.h"
#include "common/textui/text_screen.h"
#include "paledit/palette_colours.h"
#include "paledit/palette_editing.h"
#include "paledit/palette_file.h"
#include "paledit/palette_screen.h"
#include "platform/machine.h"

namespace marvolt::paledit {

namespace {

struct PaletteEditor {
    explicit PaletteEditor(pc::Machine& m) : machine(m), screen(m), console(screen) {}
    pc::Machine& machine;
    TextScreen screen;
    Console console;
    ScreenPalette palette{};
    int selectedRole = 1;
};

// The screen is cleared in white on black and the line goes to the program's output, which
// the user sees in the shell once the window or terminal is handed back.
int endWith(PaletteEditor& editor, const char* line, int exitCode) {
    editor.console.setTextBackground(kBackground);
    editor.console.setTextColour(kPlainText);
    editor.console.clearScreen();
    editor.machine.print(std::string(line) + "\n");
    return exitCode;
}

// A save that fails keeps the editor and its colours, so that nothing edited is lost: the user
// can make room and press T again, or leave with Esc.
bool save(PaletteEditor& editor) {
    const pc::DosError e = savePaletteTo(editor.machine.dos(), kPaletteFile, editor.palette);
    if (e == pc::Ok) return true;
    showSaveFailure(editor.console, e);
    return false;
}

// Letters and Esc count only as plain keys, the arrows only as extended ones: PgDn's scan
// code is Q's character code and must not lower the red.
void handleKey(PaletteEditor& editor, const Key& key) {
    if (key == keys::kDown) editor.selectedRole = moveSelection(editor.selectedRole, +1);
    if (key == keys::kUp) editor.selectedRole = moveSelection(editor.selectedRole, -1);
    if (key.isExtended()) return;
    const auto step = stepForLetter(static_cast<char>(key.upper().ch()));
    if (!step) return;
    applyStep(editor.palette, editor.selectedRole - 1, *step);
    applyPalette(editor.machine, editor.palette); // even when the value stayed at its limit
}

// The loaded palette in the DAC, the roles and the key lines; the marker follows the first key.
// It ends on Esc or a save that worked, with the line and exit code of that ending.
class PaletteEditorScreen : public Screen {
  public:
    explicit PaletteEditorScreen(PaletteEditor& editor) : editor_(editor) {}

    void draw() override {
        applyPalette(editor_.machine, editor_.palette);
        drawRoleNames(editor_.console);
        drawKeyLines(editor_.console);
    }

    Next onKey(Key key) override {
        eraseMarker(editor_.console, editor_.palette, editor_.selectedRole);
        if (key == keys::kEsc) return end("Exit without saving", 0);
        if (key.upper() == Key::character('T')) {
            if (save(editor_)) return end("marvol.pal saved", 0);
        } else {
            handleKey(editor_, key);
        }
        showMarker(editor_.console, editor_.palette, editor_.selectedRole);
        return Next::Stay;
    }

    int exitCode() const override { return exitCode_; }

  private:
    Next end(const char* line, int exitCode) {
        exitCode_ = endWith(editor_, line, exitCode);
        return Next::Leave;
    }

    PaletteEditor& editor_;
    int exitCode_ = 0;
};
} // namespace

int runPaletteEditor(pc::Machine& machine) {
    PaletteEditor editor(machine);
    machine.video().setMode(pc::TextMode::Cols80Rows25);
    switch (loadPaletteFrom(machine.dos(), kPaletteFile, editor.palette)) {
    case PaletteLoad::NotFound: return endWith(editor, "marvol.pal not found.", 1);
    case PaletteLoad::Damaged: return endWith(editor, "marvol.pal is damaged.", 1);
    case PaletteLoad::Loaded: break;
    }
    PaletteEditorScreen screen(editor);
    return runScreen(machine, screen);
}

} // namespace marvolt::paledit
