// The bank editor's own sixteen colours, loaded into the DAC at start.
#pragma once
#include "common/textui/screen_font.h"

namespace pc {
class Machine;
}

namespace marvolt::bankedit {

extern const ScreenPalette kBankEditorPalette;

void loadBankEditorPalette(pc::Machine& machine);

} // namespace marvolt::bankedit
