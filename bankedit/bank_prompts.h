// The bank editor's ways of talking to the user: the MESSAGE box on the screen itself, and the
// one-key questions and the name field on the prompt row of the page.
#pragma once
#include <optional>

#include "bankedit/bank_editor_state.h"
#include "common/instruments/file_result.h"

namespace marvolt::bankedit {

// Waits for Enter, then the page is shown again, which takes the box away.
void showMessageBox(BankEditor& editor, const Text& text);

// The question on the prompt row with the text cursor at `cursorCol`; true for Y or y only.
// The question stays on the row until the caller clears it.
bool askOnPromptRow(BankEditor& editor, const Text& question, int cursorCol);

// The name of a new bank: letters (in upper case) and digits in an eight-character field.
// The field's text, or nothing when Esc cancels.
std::optional<Text> enterBankName(BankEditor& editor);

// A failure as a line for the MESSAGE box: `action` ("Can't write BANK.FIB") with the DOS
// error in words, or the result's own text where it says what is wrong with the file.
Text failureText(const Text& action, const FileResult& result);

// The text cursor is shown only while a question waits.
void hideTextCursor(pc::Machine& machine);

} // namespace marvolt::bankedit
