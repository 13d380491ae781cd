// MIDI bytes into the messages the tracker acts on. Bytes in, messages out: running status,
// a note-on of velocity 0 as the note-off it stands for, system exclusive skipped up to its end
// or the next status byte, real-time bytes skipped wherever they fall (inside a message too),
// and every message the tracker has no use for skipped whole.
#pragma once
#include <cstdint>
#include <optional>

namespace marvolt {

enum class MidiKind : uint8_t { NoteOn, NoteOff, ProgramChange, Start, Stop };

struct MidiMessage {
    MidiKind kind = MidiKind::NoteOn;
    uint8_t note = 0;     // NoteOn, NoteOff: 0..127
    uint8_t velocity = 0; // NoteOn: 1..127
    uint8_t program = 0;  // ProgramChange: 0..127
    bool operator==(const MidiMessage&) const = default;
};

class MidiParser {
  public:
    // The message `byte` completes, if any.
    std::optional<MidiMessage> feed(uint8_t byte);

  private:
    void takeStatus(uint8_t status);
    std::optional<MidiMessage> complete() const;

    uint8_t status_ = 0; // the status data bytes belong to; 0 while they belong to none
    uint8_t dataNeeded_ = 0;
    uint8_t dataCount_ = 0;
    uint8_t data_[2] = {0, 0};
    bool inSystemExclusive_ = false;
};

} // namespace marvolt
