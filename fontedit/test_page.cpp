// The test mode's keys as a table of pen changes.
#include "fontedit/test_page.h"

#include "fontedit/font_colours.h"

#include <algorithm>
#include <array>

namespace marvolt::fontedit {

namespace {
enum class PenField : uint8_t { Col, Row, Fg, Bg };

struct PenKey {
    Key key;
    PenField field;
    int delta;
};

constexpr std::array<PenKey, 8> kPenKeys = {{
    {keys::kRight, PenField::Col, +1},
    {keys::kLeft, PenField::Col, -1},
    {keys::kDown, PenField::Row, +1},
    {keys::kUp, PenField::Row, -1},
    {keys::kPgUp, PenField::Fg, -1},
    {keys::kPgDn, PenField::Fg, +1},
    {keys::kHome, PenField::Bg, -1},
    {keys::kEnd, PenField::Bg, +1},
}};

// A step is taken only while it stays within the limits, so a pen that typing carried to
// column 80 is not pulled back by Right.
int stepped(int value, int delta, int lowest, int highest) {
    const int next = value + delta;
    return next < lowest || next > highest ? value : next;
}

void step(TestPen& pen, PenField field, int delta) {
    switch (field) {
    case PenField::Col: pen.col = stepped(pen.col, delta, 1, kTestLastCol); return;
    case PenField::Row: pen.row = stepped(pen.row, delta, 1, kTestLastRow); return;
    case PenField::Fg:
        pen.fg = static_cast<uint8_t>(stepped(pen.fg, delta, 0, kLastColour));
        return;
    case PenField::Bg:
        pen.bg = static_cast<uint8_t>(stepped(pen.bg, delta, 0, kLastColour));
        return;
    }
}
} // namespace

std::optional<uint8_t> applyTestKey(TestPen& pen, const Key& key) {
    if (!key.isExtended()) return key.ch();
    for (const PenKey& entry : kPenKeys)
        if (entry.key == key) step(pen, entry.field, entry.delta);
    return std::nullopt;
}

void advanceAfterTyping(TestPen& pen) {
    if (++pen.col <= kTestPageCols) return;
    pen.col = 1;
    pen.row = std::min(pen.row + 1, kTestLastRow);
}

} // namespace marvolt::fontedit
