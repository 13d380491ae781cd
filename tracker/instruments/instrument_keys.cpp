// Key tables per focus and the commands over the editor state and the Song.
#include "tracker/instruments/instrument_keys.h"

#include <algorithm>
#include <array>
#include <span>

#include "tracker/instruments/panel_cursor.h"
#include "tracker/screens/line_editing.h"
#include "tracker/shell/editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

namespace {

using C = InstrumentCommand;

constexpr int kPageSteps = 10;

struct KeyCommand {
    Key key;
    InstrumentCommand command;
};

constexpr std::array<KeyCommand, 2> kFocusKeys = {{
    {keys::kTab, C::NextFocus},
    {keys::kShiftTab, C::PreviousFocus},
}};

// The keys both name columns share.
constexpr std::array<KeyCommand, 6> kListKeys = {{
    {keys::kDown, C::ListDown},
    {keys::kUp, C::ListUp},
    {keys::kPgDn, C::ListPageDown},
    {keys::kPgUp, C::ListPageUp},
    {keys::kLeft, C::TextLeft},
    {keys::kRight, C::TextRight},
}};

constexpr std::array<KeyCommand, 4> kLongNameKeys = {{
    {keys::kBackspace, C::BackspaceLongName},
    {keys::kDel, C::DeleteLongName},
    {keys::kIns, C::InsertLongName},
    {keys::kAltD, C::ClearInstrument},
}};

constexpr std::array<KeyCommand, 3> kDosNameKeys = {{
    {keys::kDel, C::DeleteDosName},
    {keys::kEnter, C::OpenBrowser},
    {keys::kCtrlO, C::SaveInstrument},
}};

constexpr std::array<KeyCommand, 4> kPanelKeys = {{
    {keys::kDown, C::PanelDown},
    {keys::kUp, C::PanelUp},
    {keys::kLeft, C::PanelLeft},
    {keys::kRight, C::PanelRight},
}};

// Tab walks this ring forwards, Shift+Tab backwards.
constexpr std::array<InstrumentFocus, 3> kFocusRing = {
    InstrumentFocus::LongName, InstrumentFocus::DosName, InstrumentFocus::Panel};

C findIn(std::span<const KeyCommand> table, Key key) {
    for (const KeyCommand& k : table)
        if (k.key == key) return k.command;
    return C::None;
}

bool isDosNameCharacter(uint8_t ch) {
    return ch == ' ' || ch == '.' || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z');
}

bool isDigit(Key key) {
    return !key.isExtended() && key.ch() >= '0' && key.ch() <= '9';
}

bool isPrintable(Key key) {
    return !key.isExtended() && key.ch() >= 0x20;
}

C decodeTyped(Key key, InstrumentFocus focus) {
    switch (focus) {
    case InstrumentFocus::LongName: return isPrintable(key) ? C::TypeLongName : C::None;
    case InstrumentFocus::DosName:
        return !key.isExtended() && isDosNameCharacter(key.upper().ch()) ? C::TypeDosName : C::None;
    case InstrumentFocus::Panel: return isDigit(key) ? C::PanelDigit : C::None;
    }
    return C::None;
}

std::span<const KeyCommand> focusTable(InstrumentFocus focus) {
    switch (focus) {
    case InstrumentFocus::LongName: return kLongNameKeys;
    case InstrumentFocus::DosName: return kDosNameKeys;
    case InstrumentFocus::Panel: return kPanelKeys;
    }
    return {};
}

InstrumentFocus stepFocus(InstrumentFocus focus, int step) {
    const auto at = std::ranges::find(kFocusRing, focus) - kFocusRing.begin();
    const auto n = static_cast<std::ptrdiff_t>(kFocusRing.size());
    return kFocusRing[static_cast<size_t>((at + step + n) % n)];
}

void enterFocus(InstrumentEditorState& state, InstrumentFocus focus) {
    state.focus = focus;
    if (focus == InstrumentFocus::Panel) {
        state.panel.field = 2;
        state.panel.column = OperatorRole::Modulator; // the digit place stays as it was
    } else {
        state.textCursor = 1;
    }
}

// One step of Down (+1) or Up (-1): the cursor row first, then the list.
void listStep(InstrumentEditorState& state, int step, InstrumentOutcome& out) {
    const int row = state.listRow + step;
    if (row >= 1 && row <= kListRows) {
        state.listRow = row;
        out.slotMoved = true;
        return;
    }
    const int top = state.listTop + step;
    if (top < 0 || top > kLastListTop) return;
    state.listTop = top;
    out.slotMoved = out.listScrolled = true;
}

int nameLength(InstrumentFocus focus) {
    return focus == InstrumentFocus::DosName ? kDosNameLength : kLongNameLength;
}

// The working copy and the Song's slot hold the same instrument after every command.
struct Instruments {
    Instrument& slot;
    Instrument& edit;
};

void listCommand(C command, InstrumentEditorState& state, InstrumentOutcome& out) {
    switch (command) {
    case C::ListDown: listStep(state, 1, out); break;
    case C::ListUp: listStep(state, -1, out); break;
    case C::ListPageDown:
        for (int i = 0; i < kPageSteps; ++i) listStep(state, 1, out);
        break;
    case C::ListPageUp:
        for (int i = 0; i < kPageSteps; ++i) listStep(state, -1, out);
        break;
    case C::TextLeft: lineCursorLeft(state.textCursor); break;
    case C::TextRight: lineCursorRight(state.textCursor, nameLength(state.focus)); break;
    default: break;
    }
}

void longNameCommand(C command, Key key, InstrumentEditorState& state, Instruments in,
                     InstrumentOutcome& out) {
    const std::span<char> name(in.edit.longName);
    switch (command) {
    case C::TypeLongName: typeInLine(name, state.textCursor, key.ch()); break;
    case C::BackspaceLongName:
        if (state.textCursor <= 1) return;
        backspaceInLine(name, state.textCursor);
        break;
    case C::DeleteLongName: deleteInLine(name, state.textCursor); break;
    case C::InsertLongName: insertInLine(name, state.textCursor); break;
    default: return;
    }
    in.slot = in.edit;
    out.modified = out.rowChanged = out.panelChanged = true;
}

void dosNameCommand(C command, Key key, InstrumentEditorState& state, Instruments in,
                    InstrumentOutcome& out) {
    const std::span<char> name(in.slot.dosName);
    if (command == C::TypeDosName)
        typeInLine(name, state.textCursor, key.upper().ch());
    else
        deleteInLine(name, state.textCursor);
    in.edit = in.slot;
    out.modified = out.rowChanged = true;
}

void panelCommand(C command, Key key, InstrumentEditorState& state, Instruments in,
                  InstrumentOutcome& out) {
    switch (command) {
    case C::PanelDown: panelDown(state.panel); break;
    case C::PanelUp: panelUp(state.panel); break;
    case C::PanelLeft: panelLeft(state.panel); return;
    case C::PanelRight: panelRight(state.panel); return;
    case C::PanelDigit:
        enterPanelDigit(in.edit, state.panel, key.ch() - '0');
        in.slot = in.edit;
        out.modified = out.panelChanged = out.upload = true;
        return;
    default: return;
    }
    out.helpChanged = true;
}

} // namespace

InstrumentCommand decodeInstrumentKey(Key key, InstrumentFocus focus) {
    if (C c = findIn(kFocusKeys, key); c != C::None) return c;
    if (C c = findIn(focusTable(focus), key); c != C::None) return c;
    if (focus != InstrumentFocus::Panel)
        if (C c = findIn(kListKeys, key); c != C::None) return c;
    return decodeTyped(key, focus);
}

InstrumentOutcome applyInstrumentCommand(InstrumentCommand command, Key key,
                                         InstrumentEditorState& state, Song& song,
                                         EditorState& editor) {
    InstrumentOutcome out;
    Instruments in{song.instrument(state.currentSlot()), editor.editInstrument};
    switch (command) {
    case C::None: break;
    case C::NextFocus:
    case C::PreviousFocus:
        enterFocus(state, stepFocus(state.focus, command == C::NextFocus ? 1 : -1));
        out.helpChanged = true;
        break;
    case C::ListDown:
    case C::ListUp:
    case C::ListPageDown:
    case C::ListPageUp:
    case C::TextLeft:
    case C::TextRight: listCommand(command, state, out); break;
    case C::TypeLongName:
    case C::BackspaceLongName:
    case C::DeleteLongName:
    case C::InsertLongName: longNameCommand(command, key, state, in, out); break;
    case C::ClearInstrument:
        in.slot = Instrument{};
        in.edit = in.slot;
        out.rowChanged = out.panelChanged = true; // a cleared slot is not an unsaved change
        break;
    case C::TypeDosName:
    case C::DeleteDosName: dosNameCommand(command, key, state, in, out); break;
    case C::OpenBrowser: out.modified = out.openBrowser = true; break;
    case C::SaveInstrument: out.modified = out.save = true; break;
    case C::PanelDown:
    case C::PanelUp:
    case C::PanelLeft:
    case C::PanelRight:
    case C::PanelDigit: panelCommand(command, key, state, in, out); break;
    }
    if (out.slotMoved) {
        editor.currentInstrument = static_cast<uint8_t>(state.currentSlot());
        editor.editInstrument = song.instrument(state.currentSlot());
        out.panelChanged = true;
    }
    return out;
}

void placeListOn(InstrumentEditorState& state, int slot) {
    slot = std::clamp(slot, 1, kLastListTop + kListRows);
    if (slot <= state.listTop)
        state.listTop = slot - 1;
    else if (slot > state.listTop + kListRows)
        state.listTop = slot - kListRows;
    state.listRow = slot - state.listTop;
}

} // namespace marvolt
