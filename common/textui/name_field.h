// Name entry in a fixed field, as the save dialogs take a file name: letters (stored in upper
// case) and digits at the insertion position, Backspace, Enter to confirm, Esc to cancel.
#pragma once
#include <cstdint>
#include <optional>

#include "common/textui/colour_roles.h"
#include "common/textui/key.h"
#include "common/textui/text_screen.h"

namespace marvolt {

struct NameField {
    int col = 1, row = 1; // first cell of the field, 1-based
    int width = 8;
    uint8_t fg = colour::kWhite, bg = colour::kBackgroundDark;
};

// The field's characters (always `width` of them, blank-padded) and the insertion position,
// 1..width; the text cursor stands on that position.
struct NameEntry {
    Text text{};
    int position = 1;
};

enum class NameKey : uint8_t { Typed, Ignored, Confirmed, Cancelled };

NameEntry emptyNameEntry(int width);
// One key. A letter or digit goes to the insertion position, which then advances but not past
// the last one (further keys overwrite the last character); Backspace moves it back, not below
// 1, and blanks the character there; every other key but Enter and Esc is ignored.
NameKey applyNameKey(NameEntry& entry, Key key);

// Draws the blank field and takes keys until Enter (the field's text) or Esc (nothing).
std::optional<Text> enterName(TextScreen& screen, const NameField& field);

// The characters before the first blank: the name a file gets from the field.
Text nameUpToBlank(const Text& fieldText);

} // namespace marvolt
