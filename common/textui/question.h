// A question that takes one key: its line of text, the text cursor where the answer goes, and the
// wait for the key (an extended key counts as one key, both of its codes consumed).
#pragma once
#include <cstdint>

#include "common/textui/colour_roles.h"
#include "common/textui/key.h"
#include "common/textui/text_screen.h"

namespace marvolt {

struct Question {
    int col = 1, row = 1; // where the text starts, 1-based
    Text text{};
    uint8_t fg = colour::kWhite, bg = colour::kBackgroundLight;
    int cursorCol = 1, cursorRow = 1; // where the text cursor waits, 1-based
};

// Writes the question, puts the text cursor there and returns the key that answers it.
Key ask(TextScreen& screen, const Question& question);
// The same over a box drawn first.
Key ask(TextScreen& screen, const Box& box, const Question& question);

// Y or y, the only keys that answer yes.
bool isYes(Key key);
// N or n.
bool isNo(Key key);

// The text cursor at a 1-based column and row.
void placeTextCursor(pc::Machine& machine, int col, int row);

} // namespace marvolt
