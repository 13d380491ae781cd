// A field of a panel as data: its place, width, digits, largest value and colours, and how its
// value is read, shown and set. One routine draws any field and one edits it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "common/textui/colour_roles.h"
#include "common/textui/key.h"
#include "common/textui/text_screen.h"

namespace marvolt {

struct Field {
    std::string_view name{};
    int col = 1, row = 1; // where the shown value starts, 1-based
    int width = 0;        // the cells clearField blanks
    int digits = 1;       // the digit positions an edit cursor moves over
    int largest = 0;      // typed values are clamped to it
    uint8_t fg = colour::kYellow, bg = colour::kBackgroundDark;
    std::function<int()> get{};
    std::function<void(int)> set{};  // empty for a field that is only shown
    std::function<Text(int)> show{}; // the text of a value; empty: its digits left-filled with "0"
    std::function<Text()> text{};    // for a field that shows a text rather than a number
};

// What the field shows now.
Text shownText(const Field& field);
void drawField(TextScreen& screen, const Field& field);
// Blanks the field's width.
void clearField(TextScreen& screen, const Field& field, uint8_t fg, uint8_t bg);

// The value after digit d is typed at `position` (1..digits) of the value's digits (written
// left-filled with "0" to `digits`), clamped to `largest`.
int valueWithDigit(int value, int digits, int position, int digit, int largest);
// One key on a field: a digit key sets the new value and returns it; any other key, or a field
// without `set`, changes nothing.
std::optional<int> editField(const Field& field, int position, Key key);

} // namespace marvolt
