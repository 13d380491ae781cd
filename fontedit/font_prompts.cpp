// The prompts read the name through the console's line input at column 16 of row 40.
#include "fontedit/font_prompts.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/textui/key.h"
#include "common/textui/question.h"
#include "fontedit/font_colours.h"
#include "fontedit/font_files.h"
#include "platform/machine.h"

namespace marvolt::fontedit {

namespace {
constexpr int kPromptTitleRow = 39;
constexpr int kPromptRow = 40;
constexpr int kAnswerCol = 16;
constexpr size_t kLongestAnswer = 80 - kAnswerCol; // the echo stays on the prompt row
constexpr int kMessageRow = 42;
constexpr size_t kPressKeyBlanks = 9;

struct LoadKind {
    const char* title;
    const char* extension;
    size_t messageBlanks; // the first message line's blanks
    bool namesTheFont;    // a loaded GLY font is the one on disk: offered by the save prompt,
                          // compared with by Esc
};
constexpr LoadKind kGlyLoad = {"Load GLY:", ".gly", 41, true};
constexpr LoadKind kItfLoad = {"Load ITF:", ".itf", 38, false};
constexpr size_t kLoadPromptBlanks = 52;
constexpr size_t kSavePromptBlanks = 34;
constexpr size_t kSaveMessageBlanks = 41;
constexpr const char* kLeaveUnsavedQuestion = "Font changed. Exit without saving (Y/N)?";

struct MessageLine {
    Text text;
    size_t blanks; // at least this many blanks take it away again
};

Text readAnswer(FontEditor& editor) {
    editor.console.moveTo(kAnswerCol, kPromptRow);
    return editor.console.readLine(kLongestAnswer);
}

// The prompt rows are blanked as wide as anything written on them.
void clearPrompt(FontEditor& editor, size_t width) {
    for (int row : {kPromptRow, kPromptTitleRow})
        editor.screen.writeAt(1, row, Text(width, ' '), kClearedText, kPlainBackground);
}

// The lines from row 42 through the console, "Press key", a key; then the lines are blanked
// where they were written, each at least as wide as its blanks.
void showMessageAndWait(FontEditor& editor, MessageLine first) {
    Console& console = editor.console;
    const std::vector<MessageLine> lines = {std::move(first), {"Press key", kPressKeyBlanks}};
    std::vector<std::pair<int, int>> starts;
    console.moveTo(1, kMessageRow);
    for (const MessageLine& line : lines) {
        starts.emplace_back(console.col(), console.row());
        console.writeLine(line.text);
    }
    (void)readKey(editor.machine);
    for (size_t i = 0; i < lines.size(); ++i) {
        console.moveTo(starts[i].first, starts[i].second);
        console.write(Text(std::max(lines[i].blanks, lines[i].text.size()), ' '));
    }
}

Text sizeNote(uint32_t bytes) {
    return " (" + decimal(static_cast<long>(bytes)) + " bytes)";
}

template <typename Load> void loadPrompt(FontEditor& editor, const LoadKind& kind, Load load) {
    TextScreen& screen = editor.screen;
    const Text question = "Write filename:               (without extension)";
    screen.writeAt(1, kPromptTitleRow, kind.title, kBarText, kBarBackground);
    screen.writeAt(1, kPromptRow, question, kBarText, kBarBackground);
    const Text answer = readAnswer(editor);
    if (!answer.empty()) {
        const Text file = answer + kind.extension;
        const FontLoadResult result = load(editor.machine.dos(), file, editor.font);
        if (result.status == FontLoad::CannotOpen)
            showMessageAndWait(editor, {"Cannot find : " + file, kind.messageBlanks});
        else if (result.status == FontLoad::TooShort)
            showMessageAndWait(
                editor, {"Cannot load : " + file + sizeNote(result.fileSize), kind.messageBlanks});
        else if (kind.namesTheFont)
            rememberFontOnDisk(editor, answer);
    }
    clearPrompt(editor, std::max(kLoadPromptBlanks, kAnswerCol - 1 + answer.size()));
}
} // namespace

void saveFontPrompt(FontEditor& editor) {
    TextScreen& screen = editor.screen;
    const Text question = "Write filename:            (" + editor.saveName + ").gly";
    screen.writeAt(1, kPromptTitleRow, "Save :", kBarText, kBarBackground);
    screen.writeAt(1, kPromptRow, question, kBarText, kBarBackground);
    const Text typed = readAnswer(editor);
    const Text answer = typed.empty() ? editor.saveName : typed;
    const Text file = answer + ".gly";
    const bool saved = saveGlyphFile(editor.machine.dos(), file, editor.font) == pc::Ok;
    if (!saved)
        showMessageAndWait(editor, {"Cannot save " + file, kSaveMessageBlanks});
    else
        rememberFontOnDisk(editor, answer);
    clearPrompt(editor,
                std::max({kSavePromptBlanks, question.size(), kAnswerCol - 1 + typed.size()}));
}

bool confirmLeavingUnsaved(FontEditor& editor) {
    const Text question = kLeaveUnsavedQuestion;
    const Key answer = ask(editor.screen, {.col = 1,
                                           .row = kPromptRow,
                                           .text = question,
                                           .fg = kBarText,
                                           .bg = kBarBackground,
                                           .cursorCol = static_cast<int>(question.size()) + 2,
                                           .cursorRow = kPromptRow});
    if (isYes(answer)) return true;
    clearPrompt(editor, question.size());
    return false;
}

void loadGlyPrompt(FontEditor& editor) {
    loadPrompt(editor, kGlyLoad, loadGlyphFile);
}

void importItfPrompt(FontEditor& editor) {
    loadPrompt(editor, kItfLoad, importItfFile);
}

} // namespace marvolt::fontedit
