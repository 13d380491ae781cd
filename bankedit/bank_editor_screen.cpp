// Keys by window: the arrows everywhere, Ins and Alt+R in window 1, C in window 2, Alt+E in
// window 3; Tab and Esc in any.
#include "bankedit/bank_editor_screen.h"

#include <cctype>

#include "bankedit/bank_commands.h"
#include "bankedit/bank_navigation.h"

namespace marvolt::bankedit {

namespace {
using keys::kDown, keys::kEsc, keys::kIns, keys::kTab, keys::kUp;
constexpr Key kAltR = Key::extended(0x13), kAltE = Key::extended(0x12);

bool isLetter(Key key, char upper) {
    return !key.isExtended() && std::toupper(key.ch()) == upper;
}
} // namespace

void BankEditorScreen::draw() {
    showMainScreen(editor_);
}

Next BankEditorScreen::onKey(Key key) {
    if (key == kEsc) return Next::Leave;
    if (key == kTab) {
        activateNextWindow(editor_);
        return Next::Stay;
    }
    if (key == kDown || key == kUp) {
        moveCursor(editor_, key == kDown);
        return Next::Stay;
    }
    return windowKey(key);
}

Next BankEditorScreen::windowKey(Key key) {
    switch (editor_.active) {
    case Window::Instruments:
        if (key == kIns) insertInstrument(editor_);
        if (key == kAltR) replaceEntry(editor_);
        return Next::Stay;
    case Window::Bank:
        if (!isLetter(key, 'C')) return Next::Stay;
        createBank(editor_);
        return Next::Redraw; // a fresh scan, whether or not a bank was made
    case Window::Contents:
        if (key == kAltE) extractEntry(editor_);
        return Next::Stay;
    }
    return Next::Stay;
}

} // namespace marvolt::bankedit
