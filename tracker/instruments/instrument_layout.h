// Where the instrument editor draws: the list of instruments 1 to 99, the parameter panel with
// its labels and frame, the key line, and the highlight of the focus.
#pragma once

#include "common/instruments/instrument.h"
#include "common/textui/text_screen.h"
#include "tracker/instruments/instrument_editor_state.h"
#include "tracker/screens/cell_cursor.h"

namespace marvolt {

struct Song;

// Rows 9 to 50 below the status panel: rows 9 to 13 blank, the title bar, the list from
// instrument listTop + 1, the panel's labels and frame, and the panel of `edit`.
void drawInstrumentArea(TextScreen& screen, const Song& song, const Instrument& edit, int listTop);
// The 27 list rows, and one of them (1..27).
void drawInstrumentList(TextScreen& screen, const Song& song, int listTop);
void drawInstrumentRow(TextScreen& screen, const Song& song, int listTop, int row);
// The name line and every field's shown value.
void showInstrumentPanel(TextScreen& screen, const Instrument& edit);
void drawInstrumentKeyLine(TextScreen& screen);

// The focus's highlight (the name with its text cursor, or the panel cell), and taking it away
// again with the colours the highlight found there.
void highlightFocus(TextScreen& screen, SavedCursorColour& saved,
                    const InstrumentEditorState& state);
void giveBackFocus(TextScreen& screen, SavedCursorColour& saved,
                   const InstrumentEditorState& state);

} // namespace marvolt
