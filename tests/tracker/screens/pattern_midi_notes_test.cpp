// Notes from a MIDI keyboard in the pattern editor's note field: what each stream writes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/tracker/screens/midi_keyboard_fixture.h"
#include "tracker/screens/pattern_editor_state.h"

namespace marvolt {
namespace {

using testing::MidiKeyboardTest;

constexpr uint8_t kOn = 0x90, kOff = 0x80, kProgram = 0xC0;
// The high nibble is the octave and the low nibble the semitone counted from 1. MIDI note 60 is
// therefore expected as 0x41: 60 - 12 = 48, octave 48 / 12 = 4, semitone 48 % 12 + 1 = 1.
constexpr uint8_t kC4 = 0x41, kD4 = 0x43, kE4 = 0x45, kG4 = 0x48; // note bytes
// Volume is stored as attenuation, 63 minus the loudness, so velocity 127 gives 0 and velocity 1,
// which rounds to loudness 0, gives 63.
constexpr uint8_t kVolumeOfVelocity100 = 63 - 50;                 // round(100 * 63 / 127) = 50

struct Written {
    uint8_t track, row, note, instrument, volume;
};

// The table fills these by position, so a case that sets disabledTrack must also spell out
// cursorTrack and mask.
struct NoteCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<Written> cells; // every other Cell stays empty
    uint8_t rowAfter;           // the cursor's
    uint8_t cursorTrack = 1;
    uint8_t mask = kMaskNote | kMaskInstrument;
    uint8_t disabledTrack = 0;
};

// Data pairs with no status byte before them rely on MIDI running status: they repeat the last
// status, so 60, 0 after kOn is a note-on with velocity 0. Program bytes count from 0 and
// instruments from 1, hence program 5 gives instrument 6.
const NoteCase kCases[] = {
    {"middle C, held and released", {kOn, 60, 100, kOff, 60, 0}, {{1, 0, kC4, 1, kEmpty}}, 1},
    {"C-0 and B-7 written; the notes beyond ignored",
     {kOn, 11,  9, kOff, 11,  0, kOn, 12,  9, kOff, 12,  0,
      kOn, 107, 9, kOff, 107, 0, kOn, 108, 9, kOff, 108, 0},
     {{1, 0, 0x01, 1, kEmpty}, {1, 1, 0x7C, 1, kEmpty}},
     2},
    {"velocity as volume with the mask's volume bit",
     {kOn, 60, 100, kOff, 60, 0, kOn, 62, 127, kOff, 62, 0, kOn, 64, 1, 0x80, 64, 0},
     {{1, 0, kC4, 1, kVolumeOfVelocity100}, {1, 1, kD4, 1, 0}, {1, 2, kE4, 1, 63}},
     3,
     1,
     kMaskNote | kMaskInstrument | kMaskVolume},
    {"velocity 0 releases: the next note is on the next row",
     {kOn, 60, 100, 60, 0, 62, 100, 62, 0},
     {{1, 0, kC4, 1, kEmpty}, {1, 1, kD4, 1, kEmpty}},
     2},
    {"a chord across Tracks on one row",
     {kOn, 60, 100, 64, 100, 67, 100, kOff, 60, 0, 64, 0, 67, 0},
     {{1, 0, kC4, 1, kEmpty}, {2, 0, kE4, 1, kEmpty}, {3, 0, kG4, 1, kEmpty}},
     1},
    {"the chord goes on while any of its notes is held",
     {kOn, 60, 100, 64, 100, kOff, 60, 0, kOn, 67, 100, kOff, 64, 0, 67, 0, kOn, 62, 100, 62, 0},
     {{1, 0, kC4, 1, kEmpty},
      {2, 0, kE4, 1, kEmpty},
      {3, 0, kG4, 1, kEmpty},
      {1, 1, kD4, 1, kEmpty}},
     2},
    {"past Track 18 the chord is not written",
     {kOn, 60, 100, 64, 100, 67, 100, kOff, 60, 0, 64, 0, 67, 0},
     {{17, 0, kC4, 1, kEmpty}, {18, 0, kE4, 1, kEmpty}},
     1,
     17},
    {"a disabled Track is skipped",
     {kOn, 60, 100, 64, 100, kOff, 60, 0, 64, 0},
     {{1, 0, kC4, 1, kEmpty}, {3, 0, kE4, 1, kEmpty}},
     1,
     1,
     kMaskNote | kMaskInstrument,
     2},
    {"program change chooses the instrument; 99 and above ignored",
     {kProgram, 5, kOn, 60, 100, kOff, 60, 0, kProgram, 99, kOn, 62, 100, kOff, 62, 0},
     {{1, 0, kC4, 6, kEmpty}, {1, 1, kD4, 6, kEmpty}},
     2},
    {"a stray note-off changes nothing",
     {kOff, 60, 0, kOn, 60, 100, kOff, 60, 0, 60, 0, kOn, 62, 100, kOff, 62, 0},
     {{1, 0, kC4, 1, kEmpty}, {1, 1, kD4, 1, kEmpty}},
     2},
};

TEST_F(MidiKeyboardTest, NoteFieldTakesPlayedNotes) {
    startWithMidi();
    for (const NoteCase& c : kCases) {
        // The cases share one running application, so what an earlier case wrote or changed is put
        // back here before the next one plays.
        pattern(0) = Pattern{};
        app_.editor.cursorTrack = c.cursorTrack;
        app_.editor.cursorRow = 0;
        app_.editor.currentInstrument = 1;
        app_.patternEditor.editMask = c.mask;
        app_.patternEditor.lastVolume = kEmpty;
        for (TrackSetup& t : app_.song.tracks) t.enabled = true;
        if (c.disabledTrack) app_.song.tracks[c.disabledTrack].enabled = false;

        play(c.bytes);

        Pattern expected;
        for (const Written& w : c.cells)
            expected.at(w.track, w.row) = Cell{w.note, w.instrument, w.volume, 0, 0};
        for (int row = 0; row < kRows; ++row)
            for (int track = 1; track <= kTracks; ++track)
                EXPECT_EQ(pattern(0).at(track, row), expected.at(track, row))
                    << c.name << ": Track " << track << " row " << row;
        EXPECT_EQ(app_.editor.cursorRow, c.rowAfter) << c.name;
        // A chord spreads to the Tracks on the right, but the cursor must end on the Track where
        // it began.
        EXPECT_EQ(app_.editor.cursorTrack, c.cursorTrack) << c.name;
        // Velocity goes into the Cell alone and must not become the remembered volume, even in the
        // case with the volume bit.
        EXPECT_EQ(app_.patternEditor.lastVolume, kEmpty) << c.name;
        // A note left here would count as still held, and the next case's first note would join
        // its chord.
        EXPECT_TRUE(app_.midi.held.empty()) << c.name;
    }
    EXPECT_TRUE(app_.song.modified);
}

TEST_F(MidiKeyboardTest, OffTheNoteFieldNotesOnlySound) {
    startWithMidi();
    typeKeys({pc::keys::kRight, pc::keys::kRight}); // the instrument's tens
    // Compared with its value before playing, so the test does not depend on what start-up leaves
    // in the flag.
    const bool modifiedBefore = app_.song.modified;
    play({kOn, 60, 100, 64, 100, kOff, 60, 0, 64, 0});
    EXPECT_EQ(pattern(0).at(1, 0), Cell{});
    EXPECT_EQ(app_.editor.cursorRow, 0);
    EXPECT_EQ(app_.song.modified, modifiedBefore);
}

} // namespace
} // namespace marvolt
