// What the status panel last showed in each field, so that a refresh redraws only what changed.
#pragma once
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

} // namespace marvolt
