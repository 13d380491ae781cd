// The test mode's keys as a table of pen changes.
#include "fontedit/test_page.h"

#include <algorithm>
#include <array>

namespace marvolt::fontedit {

namespace {
enum class PenField : uint8_t { Col, Row, Fg, Bg };

struct PenKey {
    uint8_t scan;
    PenField field;
    int delta;
};

constexpr std::array<PenKey, 8> kPenKeys = {{
    {0x4D, PenField::Col, +1}, // Right
    {0x4B, PenField::Col, -1}, // Left
    {0x50, PenField::Row, +1}, // Down
    {0x48, PenField::Row, -1}, // Up
    {0x49, PenField::Fg, -1},  // PgUp
    {0x51, PenField::Fg, +1},  // PgDn
    {0x47, PenField::Bg, -1},  // Home
    {0x4F, PenField::Bg, +1},  // End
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
    case PenField::Fg: pen.fg = static_cast<uint8_t>(stepped(pen.fg, delta, 0, 15)); return;
    case PenField::Bg: pen.bg = static_cast<uint8_t>(stepped(pen.bg, delta, 0, 15)); return;
    }
}
} // namespace

std::optional<uint8_t> applyTestKey(TestPen& pen, const Key& key) {
    if (!key.isExtended()) return key.ch();
    for (const PenKey& entry : kPenKeys)
        if (entry.scan == key.scan()) step(pen, entry.field, entry.delta);
    return std::nullopt;
}

void advanceAfterTyping(TestPen& pen) {
    if (++pen.col <= kTestPageCols) return;
    pen.col = 1;
    pen.row = std::min(pen.row + 1, kTestLastRow);
}

} // namespace marvolt::fontedit
