// bankedit: the bank editor's program body and its own sixteen colours.
#pragma once
#include "common/textui/screen_font.h"

namespace pc {
class Machine;
}

namespace marvolt::bankedit {

inline constexpr const char* kExitLine = "Succesful exit";

// Loaded into the DAC at start.
extern const ScreenPalette kBankEditorPalette;

// Manages the FIB banks of the current directory until Esc; returns the exit code.
int runBankEditor(pc::Machine& machine);

} // namespace marvolt::bankedit
