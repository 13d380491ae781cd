// Cursor, view and selection keys of the pattern editor: every limit, and the view following
// the cursor by one Track or one row.
#include <gtest/gtest.h>

#include "tests/tracker/screens/pattern_editor_fixture.h"
#include "tracker/screens/pattern_navigation.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using namespace testing;

struct Place {
    int track, field, firstTrack, row, topRow;
};

void placeAt(Place p, EditorState& editor, PatternEditorState& state) {
    editor.cursorTrack = static_cast<uint8_t>(p.track);
    editor.cursorRow = static_cast<uint8_t>(p.row);
    state.cursorField = static_cast<uint8_t>(p.field);
    state.firstTrack = static_cast<uint8_t>(p.firstTrack);
    state.lastTrack = static_cast<uint8_t>(p.firstTrack + 4);
    state.topRow = static_cast<uint8_t>(p.topRow);
}

struct MoveCase {
    const char* name;
    Place before;
    Key key;
    Place after;
};

class PatternNavigationTest : public PatternEditorTest,
                              public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PatternNavigationTest, KeyMovesCursorAndView) {
    const MoveCase& c = GetParam();
    placeAt(c.before, editor, state);
    const EditOutcome outcome = press(c.key);
    const Place& want = c.after;
    EXPECT_EQ(editor.cursorTrack, want.track);
    EXPECT_EQ(state.cursorField, want.field);
    EXPECT_EQ(state.firstTrack, want.firstTrack);
    EXPECT_EQ(state.lastTrack, want.firstTrack + 4);
    EXPECT_EQ(editor.cursorRow, want.row);
    EXPECT_EQ(state.topRow, want.topRow);
    const bool scrolled = want.firstTrack != c.before.firstTrack || want.topRow != c.before.topRow;
    EXPECT_EQ(outcome.redraw, scrolled);
    EXPECT_FALSE(song.modified);
}

// {track, field, firstTrack, row, topRow}
INSTANTIATE_TEST_SUITE_P(
    Moves, PatternNavigationTest,
    ::testing::Values(
        MoveCase{"UpAtRow0Stays", {1, 1, 1, 0, 0}, kUp, {1, 1, 1, 0, 0}},
        MoveCase{"UpInsideView", {1, 1, 1, 5, 0}, kUp, {1, 1, 1, 4, 0}},
        MoveCase{"UpAtTopScrolls", {1, 1, 1, 10, 10}, kUp, {1, 1, 1, 9, 9}},
        MoveCase{"DownInsideView", {1, 1, 1, 30, 0}, kDown, {1, 1, 1, 31, 0}},
        MoveCase{"DownAtBottomScrolls", {1, 1, 1, 31, 0}, kDown, {1, 1, 1, 32, 1}},
        MoveCase{"DownAtRow63Stays", {1, 1, 1, 63, 32}, kDown, {1, 1, 1, 63, 32}},
        MoveCase{"PgUpFromRow5", {1, 1, 1, 5, 3}, kPgUp, {1, 1, 1, 0, 0}},
        MoveCase{"PgUpKeepsView", {1, 1, 1, 40, 20}, kPgUp, {1, 1, 1, 24, 20}},
        MoveCase{"PgUpPullsView", {1, 1, 1, 40, 32}, kPgUp, {1, 1, 1, 24, 24}},
        MoveCase{"PgDnFromRow60", {1, 1, 1, 60, 32}, kPgDn, {1, 1, 1, 63, 32}},
        MoveCase{"PgDnPushesView", {1, 1, 1, 20, 0}, kPgDn, {1, 1, 1, 36, 5}},
        MoveCase{"LeftInsideCell", {3, 4, 1, 0, 0}, kLeft, {3, 3, 1, 0, 0}},
        MoveCase{"LeftAtTrack1Field1Stays", {1, 1, 1, 0, 0}, kLeft, {1, 1, 1, 0, 0}},
        MoveCase{"LeftScrollsToTrack1", {2, 1, 2, 0, 0}, kLeft, {1, 9, 1, 0, 0}},
        MoveCase{"RightScrollsToTrack6", {5, 9, 1, 0, 0}, kRight, {6, 1, 2, 0, 0}},
        MoveCase{"RightAtTrack18Field9Stays", {18, 9, 14, 0, 0}, kRight, {18, 9, 14, 0, 0}},
        MoveCase{"TabToNextTrack", {2, 5, 1, 0, 0}, kTab, {3, 1, 1, 0, 0}},
        MoveCase{"TabScrolls", {5, 3, 1, 0, 0}, kTab, {6, 1, 2, 0, 0}},
        MoveCase{"TabAtTrack18KeepsField", {18, 6, 14, 0, 0}, kTab, {18, 6, 14, 0, 0}},
        MoveCase{"ShiftTabAtTrack1SetsField1", {1, 6, 1, 0, 0}, kShiftTab, {1, 1, 1, 0, 0}},
        MoveCase{"ShiftTabScrolls", {14, 7, 14, 0, 0}, kShiftTab, {13, 1, 13, 0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PatternEditorTest, SelectionKeysStopAtTheirLimits) {
    editor.currentPattern = 63;
    editor.currentInstrument = 99;
    editor.baseOctave = 7;
    EXPECT_TRUE(type("+").redraw);
    type(">*");
    EXPECT_EQ(editor.currentPattern, 63);
    EXPECT_EQ(editor.currentInstrument, 99);
    EXPECT_EQ(editor.baseOctave, 7);

    editor.currentPattern = 0;
    editor.currentInstrument = 1;
    editor.baseOctave = 0;
    type("-</");
    EXPECT_EQ(editor.currentPattern, 0);
    EXPECT_EQ(editor.currentInstrument, 1);
    EXPECT_EQ(editor.baseOctave, 0);

    EXPECT_FALSE(type(">").redraw); // the status panel shows it; the pattern stays
    type("*+");
    EXPECT_EQ(editor.currentInstrument, 2);
    EXPECT_EQ(editor.baseOctave, 1);
    EXPECT_EQ(editor.currentPattern, 1);
    EXPECT_FALSE(song.modified);
}

TEST_F(PatternEditorTest, NoKeyLeavesTheStateRanges) {
    // Every navigation key many times from both corners.
    for (Key key : {kRight, kDown, kPgDn, kTab, kLeft, kUp, kPgUp, kShiftTab}) {
        for (int i = 0; i < 200; ++i) press(key);
        EXPECT_GE(editor.cursorTrack, 1);
        EXPECT_LE(editor.cursorTrack, 18);
        EXPECT_GE(state.cursorField, 1);
        EXPECT_LE(state.cursorField, 9);
        EXPECT_LE(editor.cursorRow, 63);
        EXPECT_LE(state.topRow, 32);
        EXPECT_GE(state.firstTrack, 1);
        EXPECT_LE(state.firstTrack, 14);
        EXPECT_EQ(state.lastTrack, state.firstTrack + 4);
        EXPECT_GE(editor.cursorTrack, state.firstTrack);
        EXPECT_LE(editor.cursorTrack, state.lastTrack);
        EXPECT_GE(editor.cursorRow, state.topRow);
        EXPECT_LE(editor.cursorRow, state.topRow + 31);
    }
}

} // namespace
} // namespace marvolt
