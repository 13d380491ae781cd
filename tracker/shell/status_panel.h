// The status panel on rows 3 to 8 of every tracker screen.
#pragma once

#include "tracker/shell/panel_memory.h"

namespace marvolt {

struct TrackerApp;

// The whole panel: labels, frame, blanked value areas, every field; then the memory.
void drawStatusPanel(TrackerApp& app);
// Only the fields whose values differ from the memory, and the free memory always.
void refreshStatusPanel(TrackerApp& app);
// Makes the next refresh redraw the instrument field (a value that cannot occur).
void forgetShownInstrument(PanelMemory& panel);

} // namespace marvolt
