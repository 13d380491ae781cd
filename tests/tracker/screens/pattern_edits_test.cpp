// The pattern editor's editing keys other than field entry: row shifts, marks, clipboard,
// transposition, volume steps, Track switches, the voice reset, the pick-up and the edit mask,
// with the modified flag and the redraw each reports.
#include <gtest/gtest.h>

#include "tests/tracker/screens/pattern_editor_fixture.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using namespace testing;

// A Track whose Cells carry their row number, so shifts show where each Cell went.
void numberTrack(Pattern& p, int track) {
    for (int r = 0; r < kRows; ++r)
        p.at(track, r) = Cell{0x31, static_cast<uint8_t>(r + 1), 0, 1, 0};
}

int rowTag(const Cell& c) {
    return c.isEmpty() ? -1 : c.instrument - 1; // the row number a Cell came from
}

TEST_F(PatternEditorTest, InsAndDelShiftOneTrackOnly) {
    numberTrack(pattern(), 4);
    numberTrack(pattern(), 5);
    placeCursor(4, 10);
    EditOutcome outcome = press(kIns);
    EXPECT_TRUE(outcome.redraw);
    EXPECT_TRUE(song.modified);
    EXPECT_EQ(rowTag(cell(4, 9)), 9);
    EXPECT_EQ(rowTag(cell(4, 10)), -1);
    EXPECT_EQ(rowTag(cell(4, 11)), 10);
    EXPECT_EQ(rowTag(cell(4, 63)), 62); // row 63 fell off
    EXPECT_EQ(rowTag(cell(5, 11)), 11);

    press(kDel);
    for (int r = 0; r < kRows; ++r) EXPECT_EQ(rowTag(cell(4, r)), r == 63 ? -1 : r) << r;
}

TEST_F(PatternEditorTest, InsAndDelOnRow63EmptyOnlyTheCursorCell) {
    for (Key key : {kIns, kDel}) {
        numberTrack(pattern(), 4);
        placeCursor(4, 63);
        press(key);
        EXPECT_EQ(rowTag(cell(4, 62)), 62);
        EXPECT_TRUE(cell(4, 63).isEmpty());
    }
}

TEST_F(PatternEditorTest, RowShiftOfAnEmptyTrackLeavesTheSongUnmodified) {
    press(kIns);
    press(kDel);
    EXPECT_FALSE(song.modified);
}

TEST_F(PatternEditorTest, MarkKeysSetTheAreaOnTheCursorTrack) {
    placeCursor(3, 5);
    press(kAltB);
    placeCursor(7, 20);
    press(kAltE); // the area moves to Track 7 and keeps row 5 as its begin
    EXPECT_EQ(state.markTrack, 7);
    EXPECT_EQ(state.markBegin, 5);
    EXPECT_EQ(state.markEnd, 20);
    EXPECT_FALSE(state.markWhole);

    EditOutcome outcome = press(kAltU);
    EXPECT_EQ(state.markTrack, kNoMarkTrack);
    ASSERT_TRUE(outcome.status);
    EXPECT_EQ(outcome.status->text, "Area unmarked");
    EXPECT_EQ(outcome.status->fg, 13);
    EXPECT_EQ(outcome.status->bg, 1);
    EXPECT_TRUE(outcome.redraw);
    EXPECT_FALSE(song.modified);
}

TEST_F(PatternEditorTest, AltLCyclesTrackPatternTrack) {
    placeCursor(3, 40);
    press(kAltL);
    EXPECT_EQ(state.markTrack, 3);
    EXPECT_EQ(state.markBegin, 0);
    EXPECT_EQ(state.markEnd, 63);
    EXPECT_FALSE(state.markWhole);
    press(kAltL);
    EXPECT_TRUE(state.markWhole);
    press(kAltL);
    EXPECT_FALSE(state.markWhole);
    EXPECT_EQ(state.markTrack, 3);
    EXPECT_EQ(state.markEnd, 63);
}

TEST_F(PatternEditorTest, CopyOfAOneRowAreaEmptiesTheClipboard) {
    numberTrack(pattern(), 2);
    placeCursor(2, 0);
    press(kAltL);
    press(kAltC);
    ASSERT_TRUE(state.clipValid);
    placeCursor(2, 8);
    press(kAltB);
    press(kAltE);
    EditOutcome outcome = press(kAltC);
    EXPECT_FALSE(state.clipValid);
    EXPECT_FALSE(outcome.status);
    const Pattern before = pattern();
    press(kAltP);
    EXPECT_EQ(pattern().cells, before.cells);
    EXPECT_FALSE(song.modified);
}

// A 10-row area pasted at row 60 inserts 10 empty rows and fills 60..63 from the clipboard;
// the rows pushed past 63 are lost, the other Tracks stay.
TEST_F(PatternEditorTest, PasteIsAnInsertionIntoTheCursorTrack) {
    for (int target : {18, 1}) {
        numberTrack(pattern(), 5);
        numberTrack(pattern(), target);
        placeCursor(5, 20);
        press(kAltB);
        placeCursor(5, 29);
        press(kAltE);
        EXPECT_EQ(press(kAltC).status->text, "Area copied to clipboard.");
        placeCursor(target, 60);
        song.modified = false;
        EXPECT_TRUE(press(kAltP).redraw);
        EXPECT_TRUE(song.modified);
        for (int r = 0; r < 60; ++r) EXPECT_EQ(rowTag(cell(target, r)), r);
        for (int r = 60; r < 64; ++r) EXPECT_EQ(rowTag(cell(target, r)), 20 + r - 60);
        for (int r = 0; r < 64; ++r) EXPECT_EQ(rowTag(cell(5, r)), r);
    }
}

TEST_F(PatternEditorTest, PasteInTheMiddlePushesTheRestDown) {
    numberTrack(pattern(), 1);
    placeCursor(1, 2);
    press(kAltB);
    placeCursor(1, 4);
    press(kAltE);
    press(kAltC);
    editor.currentPattern = 9; // the clipboard survives pattern changes
    numberTrack(pattern(), 6);
    placeCursor(6, 10);
    press(kAltP);
    const int expected[] = {9, 2, 3, 4, 10, 11};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rowTag(cell(6, 9 + i)), expected[i]);
    EXPECT_EQ(rowTag(cell(6, 63)), 60);
}

TEST_F(PatternEditorTest, WholePatternCopyReplacesThePattern) {
    numberTrack(pattern(), 3);
    state.markWhole = true;
    EXPECT_EQ(press(kAltC).status->text, "Pattern copied to clipboard");
    EXPECT_TRUE(state.clipWhole);
    const Pattern copied = pattern();
    editor.currentPattern = 5;
    cell(9, 9) = Cell{0x11, 1, 1, 1, 1};
    press(kAltP);
    EXPECT_EQ(pattern().cells, copied.cells);
}

// The clipboard is valid in both cases, yet the Pattern stays as it was: not a change to save.
TEST_F(PatternEditorTest, APasteThatChangesNothingLeavesTheSongUnmodified) {
    numberTrack(pattern(), 3);
    state.markWhole = true;
    press(kAltC);
    song.modified = false;
    EXPECT_TRUE(press(kAltP).redraw); // the whole Pattern onto itself
    EXPECT_FALSE(song.modified);

    state.markWhole = false;
    placeCursor(7, 10);
    press(kAltB);
    placeCursor(7, 12);
    press(kAltE);
    press(kAltC);
    ASSERT_TRUE(state.clipValid);
    placeCursor(8, 20);
    press(kAltP); // empty rows into an empty Track
    EXPECT_FALSE(song.modified);
}

struct TransposeCase {
    const char* name;
    uint8_t note;
    bool up;
    uint8_t after;
};

class TransposeTest : public PatternEditorTest,
                      public ::testing::WithParamInterface<TransposeCase> {};

TEST_P(TransposeTest, NoteInTheMarkedTrackMovesOneSemitone) {
    const TransposeCase& c = GetParam();
    cell(4, 12).note = c.note;
    placeCursor(4, 12);
    press(kAltL);
    press(c.up ? kAltQ : kAltA);
    EXPECT_EQ(cell(4, 12).note, c.after);
    EXPECT_EQ(song.modified, c.note != c.after);
}

INSTANTIATE_TEST_SUITE_P(Notes, TransposeTest,
                         ::testing::Values(TransposeCase{"Up", 0x35, true, 0x36},
                                           TransposeCase{"UpIntoNextOctave", 0x3C, true, 0x41},
                                           TransposeCase{"B7Stays", 0x7C, true, 0x7C},
                                           TransposeCase{"Down", 0x35, false, 0x34},
                                           TransposeCase{"DownIntoOctaveBelow", 0x41, false, 0x3C},
                                           TransposeCase{"C0Stays", 0x01, false, 0x01},
                                           TransposeCase{"NoteCutStays", 0xFE, true, 0xFE},
                                           TransposeCase{"EmptyStays", 0xFF, false, 0xFF},
                                           TransposeCase{"FDStays", 0xFD, true, 0xFD},
                                           TransposeCase{"NoSemitoneStays", 0x4F, true, 0x4F}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PatternEditorTest, TransposeWorksOnTheAreaOnly) {
    for (int r = 0; r < kRows; ++r) {
        cell(2, r).note = 0x31;
        cell(3, r).note = 0x31;
    }
    placeCursor(2, 10);
    press(kAltB);
    placeCursor(2, 12);
    press(kAltE);
    press(kAltQ);
    for (int r = 0; r < kRows; ++r) {
        EXPECT_EQ(cell(2, r).note, r >= 10 && r <= 12 ? 0x32 : 0x31) << r;
        EXPECT_EQ(cell(3, r).note, 0x31);
    }
    state.markWhole = true;
    press(kAltA);
    EXPECT_EQ(cell(3, 63).note, 0x2C);
    EXPECT_EQ(cell(2, 11).note, 0x31);
}

// No area: unmarked, a one-row area, or begin after end. The start-up mark (Track 0) is no
// area either.
TEST_F(PatternEditorTest, AreaKeysWithoutAnAreaDoNothing) {
    for (int t = 1; t <= kTracks; ++t)
        for (int r = 0; r < kRows; ++r) cell(t, r) = Cell{0x31, 1, 5, 0, 0};
    const Pattern before = pattern();
    const auto tryAll = [&] {
        for (Key key : {kAltQ, kAltA, kAltI, kAltJ}) press(key);
        EXPECT_EQ(pattern().cells, before.cells);
    };
    tryAll();
    press(kAltU);
    tryAll();
    placeCursor(3, 20);
    press(kAltB);
    press(kAltE);
    tryAll();
    placeCursor(3, 10);
    press(kAltE);
    tryAll();
    EXPECT_FALSE(song.modified);
}

struct VolumeCase {
    const char* name;
    Cell before;
    bool up;
    uint8_t volumeAfter;
};

class VolumeStepTest : public PatternEditorTest,
                       public ::testing::WithParamInterface<VolumeCase> {};

// Stored volumes: 0 is shown as 63, 63 as 0, FFh is empty.
TEST_P(VolumeStepTest, VolumeOfTheMarkedCellSteps) {
    const VolumeCase& c = GetParam();
    cell(1, 0) = c.before;
    state.markWhole = true;
    press(c.up ? kAltI : kAltJ);
    EXPECT_EQ(cell(1, 0).volume, c.volumeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, VolumeStepTest,
    ::testing::Values(VolumeCase{"UpFrom63BecomesEmpty", {0x31, 0xFF, 0, 0, 0}, true, 0xFF},
                      VolumeCase{"UpOnEmptyStays", {0x31, 0xFF, 0xFF, 0, 0}, true, 0xFF},
                      VolumeCase{"Up", {0x31, 0xFF, 10, 0, 0}, true, 9},
                      VolumeCase{"DownFromEmptyGives62", {0x31, 0xFF, 0xFF, 0, 0}, false, 1},
                      VolumeCase{"Down", {0x31, 0xFF, 10, 0, 0}, false, 11},
                      VolumeCase{"DownAt0Stays", {0x31, 0xFF, 63, 0, 0}, false, 63},
                      VolumeCase{"InstrumentOnlyIsStepped", {0xFF, 4, 0xFF, 0, 0}, false, 1},
                      VolumeCase{"EmptyCellStaysEmpty", {0xFF, 0xFF, 0xFF, 7, 7}, false, 0xFF}),
    [](const auto& info) { return info.param.name; });

TEST_F(PatternEditorTest, TrackSwitches) {
    placeCursor(4, 0);
    EXPECT_TRUE(press(kShiftF9).redraw);
    EXPECT_FALSE(song.track(4).enabled);
    EXPECT_TRUE(song.modified);
    press(kShiftF9);
    EXPECT_TRUE(song.track(4).enabled);

    for (int t : {2, 9, 17}) song.track(t).enabled = false;
    press(kShiftF10);
    for (int t = 1; t <= kTracks; ++t) EXPECT_FALSE(song.track(t).enabled) << t;
    press(kShiftF10);
    for (int t = 1; t <= kTracks; ++t) EXPECT_TRUE(song.track(t).enabled) << t;
}

TEST_F(PatternEditorTest, BackspaceRestoresDefaultVoicesOnly) {
    for (int t = 1; t <= kTracks; ++t) {
        song.track(t).voice = 21;
        song.track(t).channel = 21;
    }
    song.settings.voiceFourOp[1] = song.settings.voiceFourOp[4] = true;
    song.settings.fourOpMask = 0x01;
    const EditOutcome outcome = press(kBackspace);
    EXPECT_FALSE(outcome.redraw);
    EXPECT_TRUE(song.modified);
    for (int t = 1; t <= kTracks; ++t) {
        EXPECT_EQ(song.track(t).voice, kDefaultVoices[static_cast<size_t>(t - 1)]);
        EXPECT_EQ(song.track(t).channel, 21); // rebuilt when the order list screen is left
    }
    EXPECT_TRUE(song.settings.voiceFourOp[4]);
    EXPECT_EQ(song.settings.fourOpMask, 0x01);

    song.modified = false;
    press(kBackspace); // already on the defaults: nothing changes
    EXPECT_FALSE(song.modified);
}

TEST_F(PatternEditorTest, EnterPicksUpTheCursorCell) {
    cell(1, 0) = Cell{0x31, 17, 8, 4, 0x20};
    EditOutcome outcome = press(kEnter);
    EXPECT_FALSE(outcome.redraw);
    EXPECT_EQ(editor.currentInstrument, 17);
    EXPECT_EQ(state.lastVolume, 8);
    EXPECT_EQ(state.lastEffect, 4);
    EXPECT_EQ(state.lastParam, 0x20);
    cell(1, 0) = Cell{};
    press(kEnter);
    EXPECT_EQ(editor.currentInstrument, 1);
    EXPECT_EQ(state.lastVolume, 0xFF);
    EXPECT_FALSE(song.modified);
}

TEST_F(PatternEditorTest, CommaTogglesTheMaskBitOfTheCursorField) {
    const uint8_t expected[] = {0x03, 0x03, 0x01, 0x03, 0x07, 0x03, 0x0B, 0x03, 0x0B};
    for (int field = 1; field <= 9; ++field) {
        state.cursorField = static_cast<uint8_t>(field);
        EXPECT_TRUE(type(",").redraw);
        EXPECT_EQ(state.editMask, expected[field - 1]) << "field " << field;
    }
    EXPECT_FALSE(song.modified);
}

TEST_F(PatternEditorTest, KeysMatchExactlyAsRead) {
    EXPECT_EQ(decodePatternKey(Key::extended(0x78), 1), PatternCommand::None); // Alt+1
    EXPECT_EQ(decodePatternKey(Key::extended(0x79), 1), PatternCommand::None); // Alt+2
    // An ordinary character is never the extended key with its code: 0x30 is "0", 0x52 "R".
    EXPECT_EQ(decodePatternKey(Key::character(0x30), 1), PatternCommand::None);
    EXPECT_EQ(decodePatternKey(Key::character(0x52), 2), PatternCommand::None);
    EXPECT_EQ(decodePatternKey(kAltB, 1), PatternCommand::MarkBegin);
    EXPECT_EQ(decodePatternKey(Key::extended(0x0D), 1), PatternCommand::None);
    EXPECT_EQ(decodePatternKey(kCtrlN, 1), PatternCommand::NewSong);
    EXPECT_EQ(decodePatternKey(kCtrlW, 1), PatternCommand::SaveSong);
    EXPECT_EQ(decodePatternKey(kCtrlR, 1), PatternCommand::OpenSongBrowser);
    EXPECT_TRUE(isScreenCommand(PatternCommand::SaveSong));
    EXPECT_FALSE(isScreenCommand(PatternCommand::Paste));
}

} // namespace
} // namespace marvolt
