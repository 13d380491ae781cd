// Row 15 of every tracker screen: 80 characters FBh with the screen's name centred on them.
#pragma once

#include "common/textui/text_screen.h"

namespace marvolt {

void drawTitleBar(TextScreen& screen, const Text& title);

} // namespace marvolt
