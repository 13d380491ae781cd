// Building and moving through the bank editor's screen: the main screen with a fresh scan,
// the cursor keys, Tab, and reading the selected bank's contents.
#pragma once
#include <vector>

#include "bankedit/bank_editor_state.h"

namespace marvolt::bankedit {

// Frees the lists, scans the directory, reads the first bank and draws the whole main screen
// with window 1 active.
void showMainScreen(BankEditor& editor);

// Down or Up in the active window.
void moveCursor(BankEditor& editor, bool down);
// Tab: windows 1, 2, 3 in turn.
void activateNextWindow(BankEditor& editor);

// The selected bank's entries read again (after a change, or when another bank was selected)
// and its node brought up to date. Returns what is to be said about it in the MESSAGE box.
std::vector<Text> readSelectedBank(BankEditor& editor);

// Anything drawn on the page shown, then the messages that came with it.
void showMessages(BankEditor& editor, const std::vector<Text>& messages);

} // namespace marvolt::bankedit
