// The test mode's page and pen: a whole 80 x 50 screen of cells that keeps what was typed from
// one use of the test mode to the next, and where and in which colours the next key goes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/textui/key.h"
#include "common/textui/text_screen.h"
#include "fontedit/font_colours.h"

namespace marvolt::fontedit {

inline constexpr int kTestPageCols = 80;
inline constexpr int kTestPageRows = 50;
inline constexpr size_t kTestPageBytes = kTestPageCols * kTestPageRows * 2; // 8000
inline constexpr int kTestLastCol = 79;                                     // where the arrows stop
inline constexpr int kTestLastRow = 48; // rows 49 and 50 hold the help line

// Character 0 in the pen's starting colours, until something is typed.
inline constexpr uint8_t kBlankPageAttribute = attr(kPenStartText, kPenStartBackground);

// Character and attribute of every cell, as in text memory. Never saved.
struct TestPage {
    TestPage() {
        for (size_t i = 0; i < kTestPageBytes; i += 2)
            bytes[i] = 0, bytes[i + 1] = kBlankPageAttribute;
    }
    std::array<uint8_t, kTestPageBytes> bytes{};
};

struct TestPen {
    int col = 1, row = 1; // 1-based
    uint8_t fg = kPenStartText, bg = kPenStartBackground;
};

// Arrows move the pen, PgUp/PgDn step the foreground and Home/End the background, each
// stopping at its limits; other extended keys do nothing. A plain key returns its character
// for the caller to write at the pen before calling advanceAfterTyping.
std::optional<uint8_t> applyTestKey(TestPen& pen, const Key& key);

// Typing moves right; past column 80 it carries on at column 1 of the next row, and on the
// last row of the page stays on that row.
void advanceAfterTyping(TestPen& pen);

} // namespace marvolt::fontedit
