// The editor state several tracker screens share: cursors, current pattern and instrument, the
// song's file name and the help page.
#pragma once
#include <cstdint>

#include "common/instruments/instrument.h"

namespace marvolt {

struct EditorState {
    uint8_t currentPattern = 0;    // 0..63, the pattern editor's
    uint8_t cursorTrack = 1;       // 1..18
    uint8_t cursorRow = 0;         // 0..63
    uint8_t baseOctave = 3;        // 0..7
    uint8_t currentInstrument = 1; // 1..99, of the pattern editor and the instrument editor
    Instrument editInstrument{};   // the instrument editor's working copy
    uint8_t orderIndex = 0;        // 0..254, the order list cursor
    FixedText<8> songFileName = blankText<8>();
    uint8_t helpPage = 1; // 1..5, the page the help screen shows
};

} // namespace marvolt
