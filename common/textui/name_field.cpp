// The name entry field: its pure key rules, and the field on the screen.
#include "common/textui/name_field.h"

#include "common/textui/question.h"

namespace marvolt {

namespace {
bool isAsciiLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}

void showEntry(TextScreen& screen, const NameField& field, const NameEntry& entry) {
    screen.writeAt(field.col, field.row, entry.text, field.fg, field.bg);
    placeTextCursor(screen.machine(), field.col - 1 + entry.position, field.row);
}
} // namespace

NameEntry emptyNameEntry(int width) {
    return NameEntry{Text(static_cast<size_t>(width), ' '), 1};
}

NameKey applyNameKey(NameEntry& entry, Key key) {
    if (key.isExtended()) return NameKey::Ignored;
    const uint8_t c = key.ch();
    const int width = static_cast<int>(entry.text.size());
    if (key == keys::kEnter) return NameKey::Confirmed;
    if (key == keys::kEsc) return NameKey::Cancelled;
    if (key == keys::kBackspace) {
        if (entry.position > 1) --entry.position;
        entry.text[static_cast<size_t>(entry.position - 1)] = ' ';
        return NameKey::Typed;
    }
    if (!isAsciiLetter(c) && !isDigit(c)) return NameKey::Ignored;
    entry.text[static_cast<size_t>(entry.position - 1)] = static_cast<char>(key.upper().ch());
    if (entry.position < width) ++entry.position;
    return NameKey::Typed;
}

std::optional<Text> enterName(TextScreen& screen, const NameField& field) {
    NameEntry entry = emptyNameEntry(field.width);
    showEntry(screen, field, entry);
    for (;;) {
        switch (applyNameKey(entry, readKey(screen.machine()))) {
        case NameKey::Typed: showEntry(screen, field, entry); break;
        case NameKey::Ignored: break;
        case NameKey::Confirmed: return entry.text;
        case NameKey::Cancelled: return std::nullopt;
        }
    }
}

Text nameUpToBlank(const Text& fieldText) {
    return fieldText.substr(0, fieldText.find(' '));
}

} // namespace marvolt
