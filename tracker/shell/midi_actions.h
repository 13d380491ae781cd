// What the messages of a MIDI keyboard do in the tracker: notes written in the pattern editor's
// note field (chords across Tracks) and sounded everywhere else, held as long as their keys are
// down; program change chooses the instrument; Start and Stop are F5 and F8.
#pragma once
#include <cstdint>

#include "tracker/shell/midi_parser.h"

namespace marvolt {

struct TrackerApp;
class PlayedNoteWriter;

// What a turn's MIDI asks of the screen loop.
enum class MidiTurn : uint8_t { Nothing, RedrawScreen };

// One message on the running screen; `writer` is the screen when it writes played notes.
MidiTurn actOnMidi(TrackerApp& app, PlayedNoteWriter* writer, const MidiMessage& message);

// A turn of the key loop: the interface looked for on the first one (not where the chip's
// ports lie over it), then at most a turn's worth of the bytes waiting, parsed and acted on.
MidiTurn readMidi(TrackerApp& app, PlayedNoteWriter* writer);

// MIDI note `midiNote` as a note byte (60, middle C, is C-4); 0 outside C-0..B-7.
uint8_t noteByteOfMidi(uint8_t midiNote);
// The stored volume byte of a velocity: 63 minus round(velocity * 63 / 127).
uint8_t volumeByteOfVelocity(uint8_t velocity);

} // namespace marvolt
