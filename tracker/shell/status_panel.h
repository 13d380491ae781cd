// The status panel on rows 3 to 8 of every tracker screen, and its memory of what it shows.
#pragma once
#include <cstdint>
#include <string>

namespace marvolt {

struct PanelMemory {
    int instrument = -1;
    std::string name;
    int orderPosition = -1;
    int orderCount = -1;
    int baseOctave = -1;
    int pattern = -1;
    int row = -1;
    int track = -1; // also the pattern editor's shownTrack
    std::string fileName;
};

PanelMemory& panelMemory();
void drawStatusPanel();
void refreshStatusPanel();
// Makes the next refresh redraw the instrument field (a value that cannot occur).
void forgetShownInstrument();

} // namespace marvolt
