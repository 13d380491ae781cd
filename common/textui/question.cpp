// Questions answered with one key.
#include "common/textui/question.h"

#include "platform/machine.h"

namespace marvolt {

void placeTextCursor(pc::Machine& machine, int col, int row) {
    machine.video().setCursor(col - 1, row - 1);
}

Key ask(TextScreen& screen, const Question& question) {
    screen.writeAt(question.col, question.row, question.text, question.fg, question.bg);
    placeTextCursor(screen.machine(), question.cursorCol, question.cursorRow);
    return readKey(screen.machine());
}

Key ask(TextScreen& screen, const Box& box, const Question& question) {
    screen.drawBox(box);
    return ask(screen, question);
}

bool isYes(Key key) {
    return key.upper() == Key::character('Y');
}

bool isNo(Key key) {
    return key.upper() == Key::character('N');
}

} // namespace marvolt
