// The MIDI parser on byte streams as keyboards, sequencers and busy controllers send them.
#include "tracker/shell/midi_parser.h"

#include <gtest/gtest.h>

#include <vector>

namespace marvolt {
namespace {

MidiMessage on(uint8_t note, uint8_t velocity) {
    return {.kind = MidiKind::NoteOn, .note = note, .velocity = velocity};
}
MidiMessage off(uint8_t note) {
    return {.kind = MidiKind::NoteOff, .note = note};
}
MidiMessage program(uint8_t p) {
    return {.kind = MidiKind::ProgramChange, .program = p};
}
const MidiMessage kStart{.kind = MidiKind::Start};
const MidiMessage kStop{.kind = MidiKind::Stop};

struct ParseCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<MidiMessage> messages;
};

const ParseCase kCases[] = {
    {"note on and off", {0x90, 60, 100, 0x80, 60, 64}, {on(60, 100), off(60)}},
    {"any channel", {0x9F, 61, 1, 0x8A, 61, 0}, {on(61, 1), off(61)}},
    {"running status", {0x90, 60, 100, 64, 80, 67, 90}, {on(60, 100), on(64, 80), on(67, 90)}},
    {"velocity 0 is a note-off", {0x90, 60, 100, 60, 0}, {on(60, 100), off(60)}},
    {"clock and active sensing inside a note", {0x90, 0xF8, 60, 0xFE, 100, 0xF8}, {on(60, 100)}},
    {"start inside a note comes first", {0x90, 60, 0xFA, 100}, {kStart, on(60, 100)}},
    {"start and stop; reset and clock skipped", {0xFA, 0xF8, 0xFF, 0xFC}, {kStart, kStop}},
    {"system exclusive skipped", {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x90, 60, 1}, {on(60, 1)}},
    {"unterminated exclusive ends at the next status",
     {0xF0, 0x43, 0x10, 0x4C, 0x90, 60, 100},
     {on(60, 100)}},
    {"exclusive ends running status", {0x90, 60, 100, 0xF0, 1, 0xF7, 62, 100}, {on(60, 100)}},
    {"program change, with running status", {0xC5, 16, 17}, {program(16), program(17)}},
    {"controllers, pressure and pitch bend skipped",
     {0xB0, 7, 100, 0xD0, 64, 0xE0, 0, 64, 0xA0, 60, 10, 0x90, 60, 2},
     {on(60, 2)}},
    {"song position and select end running status",
     {0x90, 60, 100, 0xF2, 1, 2, 62, 100, 0xF3, 5, 64, 100},
     {on(60, 100)}},
    {"stray data before any status", {60, 100, 0x80, 60, 0}, {off(60)}},
    {"a new status drops the half message", {0x90, 60, 0x80, 62, 0}, {off(62)}},
};

TEST(MidiParserTest, StreamsGiveTheirMessages) {
    for (const ParseCase& c : kCases) {
        MidiParser parser;
        std::vector<MidiMessage> got;
        for (const uint8_t b : c.bytes)
            if (const std::optional<MidiMessage> m = parser.feed(b)) got.push_back(*m);
        EXPECT_EQ(got, c.messages) << c.name;
    }
}

} // namespace
} // namespace marvolt
