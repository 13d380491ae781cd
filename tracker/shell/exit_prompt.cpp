// "Really exit to dos?" and "Save song ???".
#include "tracker/shell/exit_prompt.h"

#include <cctype>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/tracker.h"

namespace marvolt {

unsigned char waitForOneKey() {
    pc::Machine& m = pc::machine();
    const unsigned char ch = m.readChar();
    if (ch == 0) m.readChar();
    return ch;
}

void runExitPrompt() {
    pc::Machine& m = pc::machine();
    drawBox(30, 30, 60, 34, 1, "Exit to dos?", 15, 0, 1, true);
    writeAt(31, 32, "Really exit to dos? y/n  ", 15, 1);
    m.video().setCursor(54, 31);
    const unsigned char key = waitForOneKey();
    tracker().screenId = (key == 'Y' || key == 'y') ? kScreenExit : kScreenNone;
    m.video().setCursor(0, 0);
}

void askToSaveBeforeExit() {
    if (!tracker().song.modified) return;
    pc::Machine& m = pc::machine();
    initTextScreen();
    drawBox(10, 20, 67, 30, 1, "Save song ???", 15, 0, 1, true);
    writeAt(11, 23, "This song has not been saved yet! Save it? y/n    ", 15, 1);
    m.video().setCursor(57, 22);
    const unsigned char key = waitForOneKey();
    if (std::toupper(key) == 'N') return;
    // The save dialog of the song browser takes over here once it exists; until then
    // nothing in the tracker sets `modified`, so this question is never reached.
}

} // namespace marvolt
