// Drawing and editing fields of a field table.
#include "common/textui/field.h"

#include <algorithm>

namespace marvolt {

namespace {
Text digitsOf(int value, int digits) {
    Text t = decimal(value);
    if (static_cast<int>(t.size()) < digits)
        t.insert(0, static_cast<size_t>(digits) - t.size(), '0');
    return t;
}
} // namespace

Text shownText(const Field& field) {
    if (field.text) return field.text();
    const int value = field.get();
    return field.show ? field.show(value) : digitsOf(value, field.digits);
}

void drawField(TextScreen& screen, const Field& field) {
    screen.writeAt(field.col, field.row, shownText(field), field.fg, field.bg);
}

void clearField(TextScreen& screen, const Field& field, uint8_t fg, uint8_t bg) {
    if (field.width > 0)
        screen.writeAt(field.col, field.row, Text(static_cast<size_t>(field.width), ' '), fg, bg);
}

int valueWithDigit(int value, int digits, int position, int digit, int largest) {
    Text t = digitsOf(value, digits);
    if (position < 1 || position > static_cast<int>(t.size())) return std::min(value, largest);
    t[static_cast<size_t>(position - 1)] = static_cast<char>('0' + digit);
    return std::min(std::stoi(t), largest);
}

std::optional<int> editField(const Field& field, int position, Key key) {
    if (!field.set || key.isExtended() || key.ch() < '0' || key.ch() > '9') return std::nullopt;
    const int value =
        valueWithDigit(field.get(), field.digits, position, key.ch() - '0', field.largest);
    field.set(value);
    return value;
}

} // namespace marvolt
