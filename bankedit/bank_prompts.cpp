// The MESSAGE box, the prompt row and the failure texts.
#include "bankedit/bank_prompts.h"

#include <array>

#include "bankedit/bank_colours.h"
#include "bankedit/bank_view.h"
#include "common/textui/key.h"
#include "common/textui/message_box.h"
#include "common/textui/name_field.h"
#include "common/textui/question.h"

namespace marvolt::bankedit {

namespace {
constexpr const char* kNamePrompt = "Name of new FIB-file :         .FIB";
constexpr int kNameFieldCol = 25, kNameFieldWidth = 8;
constexpr size_t kMessageWidth = 59; // the box's inside
constexpr uint8_t kCursorStart = 6, kCursorEnd = 7, kCursorHidden = 0x20;

struct ReasonText {
    uint16_t code;
    const char* words;
};

constexpr auto kReasons = std::to_array<ReasonText>({
    {pc::FileNotFound, "file not found"},
    {pc::PathNotFound, "path not found"},
    {pc::TooManyOpenFiles, "too many open files"},
    {pc::AccessDenied, "access denied"},
    {pc::InsufficientMemory, "not enough memory"},
    {pc::DiskFull, "disk full"},
    {pc::DiskWriteError, "disk full"},
});

void showTextCursor(pc::Machine& machine, int col, int row) {
    placeTextCursor(machine, col, row);
    machine.video().setCursorShape(kCursorStart, kCursorEnd);
}
} // namespace

void hideTextCursor(pc::Machine& machine) {
    machine.video().setCursorShape(kCursorHidden, 0);
}

void showMessageBox(BankEditor& editor, const Text& text) {
    const MessageBox box{
        Box{10, 10, 70, 20, 1, "MESSAGE", kMessageTitle, kMessageFrame, kMessageBackground, true},
        13, text.substr(0, kMessageWidth), kMessageText, kMessageBackground};
    showMessage(editor.screen, box);
    editor.present();
}

bool askOnPromptRow(BankEditor& editor, const Text& question, int cursorCol) {
    editor.page.writeAt(2, kPromptRow, question, kQuestionText, kPageBackground);
    editor.present();
    showTextCursor(editor.machine, cursorCol, kPromptRow);
    const Key answer = readKey(editor.machine);
    hideTextCursor(editor.machine);
    return isYes(answer);
}

std::optional<Text> enterBankName(BankEditor& editor) {
    editor.page.writeAt(2, kPromptRow, kNamePrompt, kQuestionText, kPageBackground);
    NameEntry entry = emptyNameEntry(kNameFieldWidth);
    for (;;) {
        editor.page.writeAt(kNameFieldCol, kPromptRow, entry.text, kQuestionText, kPageBackground);
        editor.present();
        showTextCursor(editor.machine, kNameFieldCol - 1 + entry.position, kPromptRow);
        NameKey result = NameKey::Ignored;
        while (result == NameKey::Ignored) result = applyNameKey(entry, readKey(editor.machine));
        if (result == NameKey::Typed) continue;
        hideTextCursor(editor.machine);
        if (result == NameKey::Confirmed) return entry.text;
        return std::nullopt;
    }
}

Text failureText(const Text& action, const FileResult& result) {
    // These codes come with a text that names the file and what is wrong with it.
    if (result.code == kCodeInvalidData || result.code == kCodeEndsEarly ||
        result.code == pc::InsufficientMemory)
        return result.text;
    const Text number = "DOS error " + decimal(result.code);
    for (const ReasonText& r : kReasons)
        if (r.code == result.code) return action + ": " + r.words + " (" + number + ")";
    return action + " (" + number + ")";
}

} // namespace marvolt::bankedit
