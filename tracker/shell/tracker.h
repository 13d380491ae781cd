// All state of the tracker in one record, so that a test can start from a fresh one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/instruments/instrument.h"
#include "tracker/shell/configuration.h"
#include "tracker/shell/screen_id.h"
#include "tracker/song/song.h"

namespace marvolt {

struct Tracker {
    Song song;
    Configuration config;
    ScreenId screenId = kScreenPatternEditor;

    // Editor state shared by several screens.
    uint8_t currentPattern = 0;
    uint8_t cursorTrack = 1;
    uint8_t cursorRow = 0;
    uint8_t baseOctave = 3;
    uint8_t currentInstrument = 1;
    Instrument editInstrument{};
    uint8_t orderIndex = 0;
    FixedText<8> songFileName = blankText<8>();
    uint8_t helpPage = 1;
};

// The running tracker's state; `resetTracker` gives a fresh one (tests, start-up).
Tracker& tracker();
void resetTracker();

} // namespace marvolt
