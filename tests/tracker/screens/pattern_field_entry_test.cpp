// Typing into the Cell under the cursor: notes from the piano rows with the edit mask, the
// pick-up and the preview; the digit fields with their clamping and cursor steps.
#include "tracker/screens/pattern_field_entry.h"

#include <gtest/gtest.h>

#include "tests/tracker/screens/pattern_editor_fixture.h"
#include "tracker/screens/pattern_cell_text.h"

namespace marvolt {
namespace {

using namespace testing;

constexpr Cell kEmptyCell{};

struct NoteCase {
    const char* name;
    uint8_t octave;
    uint8_t mask;
    Cell before;
    char key;
    Cell after;
    uint8_t instrumentAfter; // currentInstrument afterwards
    std::optional<PreviewRequest> preview;
};

class NoteEntryTest : public PatternEditorTest, public ::testing::WithParamInterface<NoteCase> {};

// Track 1 plays voice 4 on channel 4. Before each key: currentInstrument 7, lastVolume 10,
// lastEffect 3, lastParam 42h.
TEST_P(NoteEntryTest, KeyWritesCellMovesDownAndSounds) {
    const NoteCase& c = GetParam();
    editor.baseOctave = c.octave;
    state.editMask = c.mask;
    editor.currentInstrument = 7;
    state.lastVolume = 10;
    state.lastEffect = 3;
    state.lastParam = 0x42;
    cell(1, 0) = c.before;

    const EditOutcome outcome = type(std::string(1, c.key));
    EXPECT_EQ(cell(1, 0), c.after);
    EXPECT_EQ(editor.currentInstrument, c.instrumentAfter);
    EXPECT_EQ(outcome.preview, c.preview);
    EXPECT_EQ(editor.cursorRow, 1);
    EXPECT_TRUE(song.modified);
    EXPECT_TRUE(outcome.redraw);
}

constexpr Cell kFull{0x45, 12, 20, 5, 0x99};

INSTANTIATE_TEST_SUITE_P(
    Notes, NoteEntryTest,
    ::testing::Values(
        NoteCase{"UpperRowInBaseOctave",
                 3,
                 0x03,
                 kEmptyCell,
                 'Q',
                 {0x31, 7, 0xFF, 0, 0},
                 7,
                 PreviewRequest{0x31, 4, 1, 7, 0xFF, true}},
        NoteCase{"LowerCaseIsTheSameKey",
                 3,
                 0x03,
                 kEmptyCell,
                 'u',
                 {0x3C, 7, 0xFF, 0, 0},
                 7,
                 PreviewRequest{0x3C, 4, 1, 7, 0xFF, true}},
        NoteCase{"LowerRowOneOctaveDown",
                 3,
                 0x03,
                 kEmptyCell,
                 'M',
                 {0x2C, 7, 0xFF, 0, 0},
                 7,
                 PreviewRequest{0x2C, 4, 1, 7, 0xFF, true}},
        NoteCase{"LowerRowFromOctave1",
                 1,
                 0x03,
                 kEmptyCell,
                 'Z',
                 {0x01, 7, 0xFF, 0, 0},
                 7,
                 PreviewRequest{0x01, 4, 1, 7, 0xFF, true}},
        // Nothing below octave 0: the Cell stays, the instrument is picked up and uploaded,
        // but no note is keyed on.
        NoteCase{"LowerRowAtOctave0", 0, 0x03, kFull, 'Z', kFull, 12,
                 PreviewRequest{0x45, 4, 1, 12, 20, false}},
        NoteCase{"NoteCutIsSilent", 3, 0x0F, kFull, '1', {0xFE, 12, 20, 5, 0x99}, 7, std::nullopt},
        NoteCase{"FullMaskCarriesTheLastValues",
                 2,
                 0x0F,
                 kEmptyCell,
                 'R',
                 {0x26, 7, 10, 3, 0x42},
                 7,
                 PreviewRequest{0x26, 4, 1, 7, 10, true}},
        // Without the instrument bit a note over a Cell with an instrument makes it current.
        NoteCase{"InstrumentPickedUpWithoutMask",
                 3,
                 0x01,
                 kFull,
                 'W',
                 {0x33, 12, 20, 5, 0x99},
                 12,
                 PreviewRequest{0x33, 4, 1, 12, 20, true}},
        NoteCase{"DeleteWithFullMask", 3, 0x0F, kFull, '.', kEmptyCell, 7, std::nullopt},
        NoteCase{
            "DeleteWithNoteOnly", 3, 0x01, kFull, '.', {0xFF, 12, 20, 5, 0x99}, 7, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST_F(PatternEditorTest, PreviewUsesTheCursorTracksChannel) {
    placeCursor(10, 5);
    song.track(10).channel = 13;
    EXPECT_EQ(type("Q").preview, (PreviewRequest{0x31, 13, 10, 1, 0xFF, true}));
}

struct DigitCase {
    const char* name;
    int field;
    Cell before;
    const char* keys;
    Cell after;
    int fieldAfter;
    int rowAfter;
};

class DigitEntryTest : public PatternEditorTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(DigitEntryTest, KeysFillTheFieldAndStepTheCursor) {
    const DigitCase& c = GetParam();
    placeCursor(2, 0, c.field);
    cell(2, 0) = c.before;
    type(c.keys);
    EXPECT_EQ(cell(2, 0), c.after);
    EXPECT_EQ(state.cursorField, c.fieldAfter);
    EXPECT_EQ(editor.cursorRow, c.rowAfter);
    EXPECT_TRUE(song.modified);
}

// Volumes are stored as 63 minus what is typed: shown 60 is stored 3, shown 63 is 0.
INSTANTIATE_TEST_SUITE_P(
    Digits, DigitEntryTest,
    ::testing::Values(
        DigitCase{"VolumeTensOnEmpty", 5, kEmptyCell, "6", {0xFF, 0xFF, 3, 0, 0}, 6, 0},
        DigitCase{"VolumeClampedTo63", 5, kEmptyCell, "69", {0xFF, 0xFF, 0, 0, 0}, 5, 1},
        DigitCase{"VolumeUnitsKeepsTens",
                  6,
                  {0xFF, 0xFF, 63 - 45, 0, 0},
                  "2",
                  {0xFF, 0xFF, 63 - 42, 0, 0},
                  5,
                  1},
        DigitCase{"VolumeCleared", 6, {0xFF, 0xFF, 7, 0, 0}, ".", kEmptyCell, 5, 1},
        DigitCase{"InstrumentZeroBecomes1", 3, kEmptyCell, "0", {0xFF, 1, 0xFF, 0, 0}, 4, 0},
        DigitCase{"InstrumentZeroZeroBecomes1", 3, kEmptyCell, "00", {0xFF, 1, 0xFF, 0, 0}, 3, 1},
        DigitCase{"InstrumentTwoDigits", 3, kEmptyCell, "42", {0xFF, 42, 0xFF, 0, 0}, 3, 1},
        DigitCase{"InstrumentCleared", 4, {0xFF, 42, 0xFF, 0, 0}, ".", kEmptyCell, 3, 1},
        DigitCase{
            "OctaveKeepsSemitone", 2, {0x31, 1, 0xFF, 0, 0}, "6", {0x61, 1, 0xFF, 0, 0}, 2, 1},
        DigitCase{"OctaveOnEmptyNote", 2, kEmptyCell, "5", {0x5F, 0xFF, 0xFF, 0, 0}, 2, 1},
        DigitCase{"EffectLetter", 7, kEmptyCell, "u", {0xFF, 0xFF, 0xFF, 21, 0}, 7, 1},
        DigitCase{"EffectClearedParamKept",
                  7,
                  {0xFF, 0xFF, 0xFF, 3, 0x42},
                  ".",
                  {0xFF, 0xFF, 0xFF, 0, 0x42},
                  7,
                  1},
        DigitCase{"ParamBothNibbles",
                  8,
                  {0xFF, 0xFF, 0xFF, 1, 0x12},
                  "a5",
                  {0xFF, 0xFF, 0xFF, 1, 0xA5},
                  8,
                  1},
        DigitCase{"ParamLowNibbleOnly",
                  9,
                  {0xFF, 0xFF, 0xFF, 1, 0x12},
                  "F",
                  {0xFF, 0xFF, 0xFF, 1, 0x1F},
                  8,
                  1}),
    [](const auto& info) { return info.param.name; });

TEST_F(PatternEditorTest, DigitEntriesUpdateTheValuesNoteEntryCarries) {
    placeCursor(1, 0, 3);
    type("42");
    EXPECT_EQ(editor.currentInstrument, 42);
    placeCursor(1, 0, 3);
    type(".");
    EXPECT_EQ(editor.currentInstrument, 42); // a cleared instrument is not current
    placeCursor(1, 0, 5);
    type("50");
    EXPECT_EQ(state.lastVolume, 63 - 50);
    placeCursor(1, 0, 7);
    type("C");
    EXPECT_EQ(state.lastEffect, 3);
    placeCursor(1, 0, 8);
    type("7E");
    EXPECT_EQ(state.lastParam, 0x7E);
    placeCursor(1, 0, 2);
    type("6");
    EXPECT_EQ(editor.baseOctave, 6);
}

TEST_F(PatternEditorTest, OctaveDigitOnEmptyCellStillShowsEmptyDots) {
    placeCursor(1, 0, 2);
    type("4");
    const CellText text = cellText(cell(1, 0));
    EXPECT_EQ(text[0], 0xFA);
    EXPECT_EQ(text[1], 0xFA);
    EXPECT_EQ(text[2], '4');
}

// Keys of another field, and keys that are entries nowhere, change nothing.
TEST_F(PatternEditorTest, KeysOutsideTheFieldAreIgnored) {
    struct Ignored {
        int field;
        char key;
    };
    for (Ignored c :
         {Ignored{2, '8'}, Ignored{2, 'Q'}, Ignored{3, 'A'}, Ignored{5, 'Q'}, Ignored{7, 'V'},
          Ignored{8, 'G'}, Ignored{9, '.'}, Ignored{1, '0'}, Ignored{1, '4'}, Ignored{1, 'A'}}) {
        placeCursor(1, 0, c.field);
        EXPECT_EQ(decodePatternKey(Key::character(static_cast<uint8_t>(c.key)), c.field),
                  PatternCommand::None)
            << "field " << c.field << " key " << c.key;
        type(std::string(1, c.key));
        EXPECT_TRUE(cell(1, 0).isEmpty());
        EXPECT_EQ(editor.cursorRow, 0);
    }
    EXPECT_FALSE(song.modified);
}

TEST_F(PatternEditorTest, EntryAtRow63StaysThere) {
    placeCursor(1, 63);
    type("QW");
    EXPECT_EQ(editor.cursorRow, 63);
    EXPECT_EQ(state.topRow, 32);
    EXPECT_EQ(cell(1, 63).note, 0x33);
}

} // namespace
} // namespace marvolt
