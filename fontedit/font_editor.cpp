// The font editor's start in its order and its key loop.
#include "fontedit/font_editor.h"

#include <array>
#include <cctype>

#include "common/textui/key.h"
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
constexpr uint8_t kEditTextColour = 14;
constexpr uint8_t kEsc = 27;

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

EditorStep togglePixelAndShow(FontEditor& editor) {
    togglePixel(editor.font, editor.cursor);
    showFont(editor, 0, 255);
    return EditorStep::KeepEditing;
}

// Changes that were never saved are only dropped when the user says so.
EditorStep leave(FontEditor& editor) {
    if (editor.font != editor.fontOnDisk && !confirmLeavingUnsaved(editor))
        return EditorStep::KeepEditing;
    editor.console.moveTo(1, 48);
    editor.console.clearScreen();
    return EditorStep::Leave;
}

EditorStep testMode(FontEditor& editor) {
    runTestMode(editor.screen, editor.console, editor.testPage);
    drawCharacterTable(editor.screen);
    setEditorCursorShape(editor.screen);
    drawBannerAndKeyLines(editor.screen);
    return EditorStep::KeepEditing;
}

template <void (*Move)(GlyphCursor&)> EditorStep code(FontEditor& editor) {
    Move(editor.cursor);
    return EditorStep::KeepEditing;
}

template <int Dx, int Dy> EditorStep pixel(FontEditor& editor) {
    movePixel(editor.cursor, Dx, Dy);
    return EditorStep::KeepEditing;
}

EditorStep save(FontEditor& editor) {
    saveFontPrompt(editor);
    return EditorStep::KeepEditing;
}

EditorStep loadGly(FontEditor& editor) {
    loadGlyPrompt(editor);
    showFont(editor, 0, 255);
    return EditorStep::KeepEditing;
}

EditorStep importItf(FontEditor& editor) {
    importItfPrompt(editor);
    showFont(editor, kItfFirstCode, kItfCodeCount);
    return EditorStep::KeepEditing;
}

struct EditorKey {
    Key key;
    EditorStep (*action)(FontEditor&);
};

// Plain keys as upper-cased.
constexpr std::array<EditorKey, 12> kEditorKeys = {{
    {Key::character('+'), code<nextCode>},
    {Key::character('-'), code<previousCode>},
    {Key::extended(0x4D), pixel<+1, 0>}, // Right
    {Key::extended(0x4B), pixel<-1, 0>}, // Left
    {Key::extended(0x50), pixel<0, +1>}, // Down
    {Key::extended(0x48), pixel<0, -1>}, // Up
    {Key::character(' '), togglePixelAndShow},
    {Key::extended(0x3B), save},      // F1
    {Key::extended(0x3C), loadGly},   // F2
    {Key::extended(0x3D), importItf}, // F3
    {Key::extended(0x3F), testMode},  // F5
    {Key::character(kEsc), leave},
}};

Key upperCased(const Key& key) {
    if (key.isExtended()) return key;
    return Key::character(static_cast<uint8_t>(std::toupper(key.ch())));
}

EditorStep dispatch(FontEditor& editor, const Key& key) {
    const Key upper = upperCased(key);
    for (const EditorKey& entry : kEditorKeys)
        if (entry.key == upper) return entry.action(editor);
    return EditorStep::KeepEditing;
}

void startScreen(FontEditor& editor) {
    editor.machine.video().setMode(pc::TextMode::Cols80Rows50);
    editor.console.clearScreen();
    blinkOff(editor.machine);
    drawCharacterTable(editor.screen); // in the adapter's own font until ours is loaded
}
} // namespace

void rememberFontOnDisk(FontEditor& editor, const std::string& name) {
    editor.saveName = name;
    editor.fontOnDisk = editor.font;
}

EditorStep handleEditorKey(FontEditor& editor, const Key& key) {
    if (dispatch(editor, key) == EditorStep::Leave) return EditorStep::Leave;
    showGlyph(editor);
    return EditorStep::KeepEditing;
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
    showFont(editor, 0, 255);
    editor.console.setTextColour(kEditTextColour);
    drawBannerAndKeyLines(editor.screen);
    showGlyph(editor);
    while (handleEditorKey(editor, readKey(machine)) == EditorStep::KeepEditing) {
    }
    return 0;
}

} // namespace marvolt::fontedit
