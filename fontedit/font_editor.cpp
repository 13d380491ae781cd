// The font editor's start in its order and its one screen: the key table over the editing screen.
#include "fontedit/font_editor.h"

#include <array>

#include "common/textui/key.h"
#include "common/textui/screen.h"
#include "common/textui/screen_loop.h"
#include "fontedit/font_colours.h"
#include "fontedit/font_editor_screen.h"
#include "fontedit/font_files.h"
#include "fontedit/font_prompts.h"
#include "fontedit/itf_font.h"
#include "fontedit/test_mode.h"
#include "platform/machine.h"

namespace marvolt::fontedit {

namespace {
constexpr std::array<const char*, 4> kHelpLines = {
    "You can edit/create Marvolt fonts or convert",
    "ITF-font files to use in Marvolt, just copy the resulting",
    "file to name 'MARVOL.GLY' in Marvolt directory, remember to",
    "backup of the original .GLY-file.",
};
constexpr const char* kCannotLoadStartFont = "Can not load marvol.gly";

bool asksForHelp(const pc::Dos& dos) {
    if (dos.paramCount() != 1) return false;
    const std::string arg = dos.paramStr(1);
    return arg == "?" || arg == "/?" || arg == "-?";
}

void printHelp(pc::Machine& machine) {
    machine.print(std::string(kBanner) + "\n");
    for (const char* line : kHelpLines) machine.print(std::string(line) + "\n");
}

// After anything that changed the adapter's font or covered the table.
void showFont(FontEditor& editor, int firstCode, int count) {
    uploadFont(editor.machine, editor.font, firstCode, count);
    drawCharacterTable(editor.screen);
    setEditorCursorShape(editor.screen);
}

void showGlyph(FontEditor& editor) {
    drawCodeDisplay(editor.screen, editor.cursor.code);
    placePixelCursor(editor.console, editor.cursor);
    drawMagnifiedGlyph(editor.screen, editor.font, editor.cursor.code);
}

Next togglePixelAndShow(FontEditor& editor) {
    togglePixel(editor.font, editor.cursor);
    showFont(editor, 0, 255);
    return Next::Stay;
}

// Changes that were never saved are only dropped when the user says so.
Next leave(FontEditor& editor) {
    if (editor.font != editor.fontOnDisk && !confirmLeavingUnsaved(editor)) return Next::Stay;
    editor.console.moveTo(1, 48);
    editor.console.clearScreen();
    return Next::Leave;
}

Next testMode(FontEditor& editor) {
    runTestMode(editor.screen, editor.console, editor.testPage);
    drawCharacterTable(editor.screen);
    setEditorCursorShape(editor.screen);
    drawBannerAndKeyLines(editor.screen);
    return Next::Stay;
}

template <void (*Move)(GlyphCursor&)> Next code(FontEditor& editor) {
    Move(editor.cursor);
    return Next::Stay;
}

template <int Dx, int Dy> Next pixel(FontEditor& editor) {
    movePixel(editor.cursor, Dx, Dy);
    return Next::Stay;
}

Next save(FontEditor& editor) {
    saveFontPrompt(editor);
    return Next::Stay;
}

Next loadGly(FontEditor& editor) {
    loadGlyPrompt(editor);
    showFont(editor, 0, 255);
    return Next::Stay;
}

Next importItf(FontEditor& editor) {
    importItfPrompt(editor);
    showFont(editor, kItfFirstCode, kItfCodeCount);
    return Next::Stay;
}

struct EditorKey {
    Key key;
    Next (*action)(FontEditor&);
};

// Plain keys as upper-cased.
constexpr std::array<EditorKey, 12> kEditorKeys = {{
    {Key::character('+'), code<nextCode>},
    {Key::character('-'), code<previousCode>},
    {keys::kRight, pixel<+1, 0>},
    {keys::kLeft, pixel<-1, 0>},
    {keys::kDown, pixel<0, +1>},
    {keys::kUp, pixel<0, -1>},
    {Key::character(' '), togglePixelAndShow},
    {keys::kF1, save},
    {keys::kF2, loadGly},
    {keys::kF3, importItf},
    {keys::kF5, testMode},
    {keys::kEsc, leave},
}};

Next dispatch(FontEditor& editor, const Key& key) {
    for (const EditorKey& entry : kEditorKeys)
        if (entry.key == key.upper()) return entry.action(editor);
    return Next::Stay;
}

void startScreen(FontEditor& editor) {
    editor.machine.video().setMode(pc::TextMode::Cols80Rows50);
    editor.console.clearScreen();
    blinkOff(editor.machine);
    drawCharacterTable(editor.screen); // in the adapter's own font until ours is loaded
}

// The edited font in the adapter, the table, the banner and key lines and the first glyph on
// entry; then every key through the table.
class EditingScreen : public Screen {
  public:
    explicit EditingScreen(FontEditor& editor) : editor_(editor) {}

    void draw() override {
        showFont(editor_, 0, 255);
        editor_.console.setTextColour(kEditText);
        drawBannerAndKeyLines(editor_.screen);
        showGlyph(editor_);
    }

    Next onKey(Key key) override { return handleEditorKey(editor_, key); }

  private:
    FontEditor& editor_;
};
} // namespace

void rememberFontOnDisk(FontEditor& editor, const std::string& name) {
    editor.saveName = name;
    editor.fontOnDisk = editor.font;
}

Next handleEditorKey(FontEditor& editor, const Key& key) {
    if (dispatch(editor, key) == Next::Leave) return Next::Leave;
    showGlyph(editor);
    return Next::Stay;
}

int runFontEditor(pc::Machine& machine) {
    FontEditor editor(machine);
    editor.screen.init();
    if (asksForHelp(machine.dos())) {
        printHelp(machine);
        return 0;
    }
    startScreen(editor);
    if (loadGlyphFile(machine.dos(), kStartFont, editor.font).status != FontLoad::Loaded) {
        machine.print(std::string(kCannotLoadStartFont) + "\n");
        return 1;
    }
    rememberFontOnDisk(editor, kStartFontName);
    EditingScreen screen(editor);
    return runScreen(machine, screen);
}

} // namespace marvolt::fontedit
