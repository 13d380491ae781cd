// The message box and its wait for Enter.
#include "common/textui/message_box.h"

#include "common/textui/key.h"

namespace marvolt {

void showMessage(TextScreen& screen, const MessageBox& message) {
    screen.drawBox(message.box);
    screen.writeCentered(message.textRow, message.text, message.fg, message.bg);
    while (readKey(screen.machine()) != keys::kEnter) {
    }
}

} // namespace marvolt
