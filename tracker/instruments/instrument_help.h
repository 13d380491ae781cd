// The three help lines of each list column and panel field, as the screen draws them on rows 10
// to 12.
#pragma once
#include <array>

#include "common/textui/text_screen.h"
#include "tracker/instruments/instrument_editor_state.h"

namespace marvolt {

using HelpLines = std::array<Text, 3>;

// Each line blank-filled to the width it is stored with.
const HelpLines& instrumentHelp(InstrumentFocus focus, int panelField);
void drawInstrumentHelp(TextScreen& screen, InstrumentFocus focus, int panelField);

} // namespace marvolt
