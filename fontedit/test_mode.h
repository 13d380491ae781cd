// F5: the page on which the user types with the edited font in any of the sixteen colours.
#pragma once
#include "common/textui/console.h"
#include "common/textui/text_screen.h"
#include "fontedit/test_page.h"

namespace marvolt::fontedit {

// Shows the page, takes keys until Esc (which is typed too), and keeps the screen in the page.
void runTestMode(TextScreen& screen, Console& console, TestPage& page);

} // namespace marvolt::fontedit
