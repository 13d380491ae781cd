// What the tracker keeps about its MIDI keyboard: whether the interface answered, the parser
// between turns, the notes held and the chord they are writing.
#pragma once
#include <cstdint>
#include <vector>

#include "tracker/shell/midi_parser.h"

namespace marvolt {

// A key of the MIDI keyboard that is down, and what it sounds.
struct HeldNote {
    uint8_t midiNote = 0;
    uint8_t channel = 0;           // where it sounded; 0 for nowhere
    uint32_t keyOnBlockWrites = 0; // the channel's count just after it sounded
};

// Notes played while an earlier one is held land on one row, Track after Track.
struct MidiChord {
    bool open = false;
    uint8_t pattern = 0;
    uint8_t row = 0;
    uint8_t lastTrack = 0; // the Track the newest note of the chord went into
    uint64_t undoStep = 0; // the chord's step of the undo history; 0 before it has one
};

struct MidiState {
    bool probed = false;  // the interface is looked for on the first turn
    bool present = false; // it answered
    MidiParser parser;
    std::vector<HeldNote> held; // at most one per MIDI note, oldest first
    MidiChord chord;
};

} // namespace marvolt
