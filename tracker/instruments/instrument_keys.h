// The instrument editor's keys as data, and what each does to the editor state, the Song's
// slot and the working copy, without drawing or sound: the screen acts on the outcome.
#pragma once
#include <cstdint>

#include "common/textui/key.h"
#include "tracker/instruments/instrument_editor_state.h"

namespace marvolt {

struct EditorState;
struct Song;

enum class InstrumentCommand : uint8_t {
    None,
    NextFocus,     // Tab
    PreviousFocus, // Shift+Tab
    ListDown,
    ListUp,
    ListPageDown,
    ListPageUp,
    TextLeft,
    TextRight,
    TypeLongName,
    BackspaceLongName,
    DeleteLongName,
    InsertLongName,
    ClearInstrument, // Alt+D
    TypeDosName,
    DeleteDosName,
    OpenBrowser,    // Enter
    SaveInstrument, // Ctrl+O
    PanelDown,
    PanelUp,
    PanelLeft,
    PanelRight,
    PanelDigit,
};

// What the screen has to do after a command.
struct InstrumentOutcome {
    bool modified = false;     // the Song's modified flag is to be set
    bool slotMoved = false;    // another instrument is current: panel and status panel
    bool listScrolled = false; // the 27 list rows again
    bool rowChanged = false;   // the current list row's names again
    bool panelChanged = false; // the panel's values again
    bool helpChanged = false;  // the help lines of the focus or field
    bool upload = false;       // the slot goes again to every track playing it
    bool openBrowser = false;
    bool save = false;
};

InstrumentCommand decodeInstrumentKey(Key key, InstrumentFocus focus);

// Applies a command. `key` is the key that gave it (the typed character or digit).
InstrumentOutcome applyInstrumentCommand(InstrumentCommand command, Key key,
                                         InstrumentEditorState& state, Song& song,
                                         EditorState& editor);

// Puts the list cursor on `slot` (1..99), scrolling no more than needed, so that the current
// instrument stays listTop + listRow after another screen chose it.
void placeListOn(InstrumentEditorState& state, int slot);

} // namespace marvolt
