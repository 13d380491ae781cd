// MidiParser: the status byte, its data bytes, and what they make.
#include "tracker/shell/midi_parser.h"

#include <array>

namespace marvolt {

namespace {
constexpr uint8_t kFirstRealTime = 0xF8;
constexpr uint8_t kStart = 0xFA, kStop = 0xFC;
constexpr uint8_t kFirstSystem = 0xF0;
constexpr uint8_t kSystemExclusive = 0xF0;
constexpr uint8_t kStatusBit = 0x80;
constexpr uint8_t kNoteOff = 0x80, kNoteOn = 0x90, kProgramChange = 0xC0;

// Data bytes after each channel status (by its high nibble, 8 to E) and after each system
// common status F0h to F7h.
constexpr std::array<uint8_t, 7> kChannelDataBytes = {2, 2, 2, 2, 1, 1, 2};
constexpr std::array<uint8_t, 8> kSystemDataBytes = {0, 1, 2, 1, 0, 0, 0, 0};

bool isChannelStatus(uint8_t status) {
    return status >= kStatusBit && status < kFirstSystem;
}

uint8_t dataBytesAfter(uint8_t status) {
    if (isChannelStatus(status)) return kChannelDataBytes[(status >> 4) - 8];
    return kSystemDataBytes[status - kFirstSystem];
}
} // namespace

std::optional<MidiMessage> MidiParser::feed(uint8_t byte) {
    if (byte >= kFirstRealTime) {
        if (byte == kStart) return MidiMessage{.kind = MidiKind::Start};
        if (byte == kStop) return MidiMessage{.kind = MidiKind::Stop};
        return std::nullopt;
    }
    if (byte & kStatusBit) {
        takeStatus(byte);
        return std::nullopt;
    }
    if (inSystemExclusive_ || status_ == 0) return std::nullopt;
    data_[dataCount_++] = byte;
    if (dataCount_ < dataNeeded_) return std::nullopt;
    dataCount_ = 0;
    const std::optional<MidiMessage> message = complete();
    if (!isChannelStatus(status_)) status_ = 0; // only channel messages run on
    return message;
}

// Any status byte ends a system exclusive (its own end, F7h, among them); a system common one
// also ends running status.
void MidiParser::takeStatus(uint8_t status) {
    inSystemExclusive_ = status == kSystemExclusive;
    dataCount_ = 0;
    dataNeeded_ = dataBytesAfter(status);
    const bool takesData = dataNeeded_ > 0 && status != kSystemExclusive;
    status_ = takesData ? status : 0;
}

std::optional<MidiMessage> MidiParser::complete() const {
    switch (status_ & 0xF0) {
    case kNoteOn:
        if (data_[1] != 0)
            return MidiMessage{.kind = MidiKind::NoteOn, .note = data_[0], .velocity = data_[1]};
        [[fallthrough]]; // velocity 0 is a note-off
    case kNoteOff: return MidiMessage{.kind = MidiKind::NoteOff, .note = data_[0]};
    case kProgramChange: return MidiMessage{.kind = MidiKind::ProgramChange, .program = data_[0]};
    default: return std::nullopt;
    }
}

} // namespace marvolt
