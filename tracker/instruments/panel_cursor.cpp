// Panel cursor moves and digit entry over the field table.
#include "tracker/instruments/panel_cursor.h"

#include <algorithm>

#include "tracker/instruments/panel_fields.h"

namespace marvolt {

namespace {

int digitsOf(const PanelCursor& cursor) {
    return panelField(cursor.field).digits;
}

void keepDigitInField(PanelCursor& cursor) {
    if (cursor.digit > digitsOf(cursor)) cursor.digit = 1;
}

} // namespace

void panelDown(PanelCursor& cursor) {
    cursor.field = std::min(cursor.field + 1, kLastPanelField);
    keepDigitInField(cursor);
}

void panelUp(PanelCursor& cursor) {
    cursor.field = std::max(cursor.field - 1, kFirstPanelField);
    keepDigitInField(cursor);
}

void panelLeft(PanelCursor& cursor) {
    if (cursor.digit > 1) {
        --cursor.digit;
    } else if (cursor.column == OperatorRole::Carrier) {
        cursor.column = OperatorRole::Modulator;
        cursor.digit = digitsOf(cursor);
    }
}

void panelRight(PanelCursor& cursor) {
    if (cursor.digit < digitsOf(cursor)) {
        ++cursor.digit;
    } else if (cursor.column == OperatorRole::Modulator) {
        cursor.column = OperatorRole::Carrier;
        cursor.digit = 1;
    }
}

void enterPanelDigit(Instrument& instrument, PanelCursor& cursor, int digit) {
    const Field field = panelFieldOf(instrument, cursor.field, cursor.column);
    // A one-digit field takes the digit as its value, whatever the cursor's place (it can
    // stand on place 2 of the connection field, kept from a two-digit field when the panel
    // got the focus) and whatever the byte held (a waveform byte from a file can be 255).
    const int value = field.digits == 1 ? std::min(digit, field.largest)
                                        : valueWithDigit(field.get(), field.digits, cursor.digit,
                                                         digit, field.largest);
    field.set(value);
    panelRight(cursor);
}

int panelCursorColumn(const PanelCursor& cursor) {
    return panelFieldColumn(panelField(cursor.field), cursor.column) + cursor.digit - 1;
}

int panelCursorRow(const PanelCursor& cursor) {
    return panelField(cursor.field).row;
}

} // namespace marvolt
