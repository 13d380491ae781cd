// The panel cursor's moves and typing a digit into the selected field.
#pragma once

#include "common/instruments/instrument.h"
#include "tracker/instruments/instrument_editor_state.h"

namespace marvolt {

// Down and Up walk the fields 2..15; a digit beyond the new field's digits becomes 1.
void panelDown(PanelCursor& cursor);
void panelUp(PanelCursor& cursor);
// Left and Right walk the digits, and from the modulator's last digit to the carrier's first
// and back; there they stop.
void panelLeft(PanelCursor& cursor);
void panelRight(PanelCursor& cursor);

// Digit 0..9 into the field under the cursor: a one-digit field takes the digit as its value,
// a two-digit field has the digit put in at the cursor's place; the value is clamped to the
// field's largest and stored in its register bits; then the cursor moves on as with Right.
void enterPanelDigit(Instrument& instrument, PanelCursor& cursor, int digit);

// The screen cell of the cursor.
int panelCursorColumn(const PanelCursor& cursor);
int panelCursorRow(const PanelCursor& cursor);

} // namespace marvolt
