// The bank editor's four file operations, each with its checks, questions and messages.
#pragma once
#include "bankedit/bank_editor_state.h"

namespace marvolt::bankedit {

// Ins: the selected instrument file appended to the selected bank.
void insertInstrument(BankEditor& editor);
// Alt+R: the selected bank entry replaced by the selected instrument file.
void replaceEntry(BankEditor& editor);
// Alt+E: the selected bank entry written to a file named by its dosName.
void extractEntry(BankEditor& editor);
// C: a new empty bank. The caller shows the main screen again afterwards, whatever happened.
void createBank(BankEditor& editor);

} // namespace marvolt::bankedit
