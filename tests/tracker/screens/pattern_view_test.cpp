// How the pattern editor shows a Pattern: the Cell texts, the note names, the track headers,
// the colours of bars, marks and Track modes, the edit-mask indicator and the cursor's place.
#include <gtest/gtest.h>

#include <string>

#include "tests/tracker/screens/pattern_editor_fixture.h"
#include "tracker/screens/pattern_cell_text.h"
#include "tracker/screens/pattern_layout.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using namespace testing;

std::string str(const CellText& t) {
    return {t.begin(), t.end()};
}

const std::string D(1, '\xFA');

TEST(PatternCellText, FieldsAtTheirCursorColumns) {
    struct Case {
        Cell cell;
        std::string text;
    };
    const Case cases[] = {
        {Cell{}, D + D + D + " " + D + D + " " + D + D + "  00"},
        {Cell{0xFE, 0xFF, 0xFF, 0, 0}, "^^" + D + " " + D + D + " " + D + D + "  00"},
        {Cell{0xFD, 0xFF, 0xFF, 0, 0}, D + D + D + " " + D + D + " " + D + D + "  00"},
        // Volume shows 63 minus the stored attenuation.
        {Cell{0x31, 7, 0, 1, 0x0F}, "C-3 07 63 A0F"},
        {Cell{0x7C, 99, 63, 21, 0xA5}, "B-7 99 00 UA5"},
        {Cell{0x22, 10, 40, 0, 0x00}, "C#2 10 23  00"},
        {Cell{0x82, 10, 40, 22, 0xFF}, "C#" + D + " 10 23  FF"}, // octave 8, effect 22: no letter
        {Cell{0x5F, 0xFF, 0xFF, 0, 0}, D + D + "5 " + D + D + " " + D + D + "  00"},
        {Cell{0x31, 123, 0xFF, 0, 0}, "C-3 123" + D + D + "  00"}, // a loaded file's slot
    };
    for (const Case& c : cases) EXPECT_EQ(str(cellText(c.cell)), c.text);
}

TEST(PatternCellText, NoteNameTable) {
    const char* names[] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};
    for (int s = 1; s <= 12; ++s) {
        const auto name = noteName(static_cast<uint8_t>(0x40 + s));
        EXPECT_EQ(std::string(name.begin(), name.end()), names[s - 1]);
    }
    EXPECT_EQ(noteName(0x4D)[0], 0xFA);
    EXPECT_EQ(noteName(0x4E)[0], '^');
    EXPECT_EQ(noteName(0x4F)[1], 0xFA);
}

TEST_F(PatternEditorTest, TrackHeaderShowsNumberStereoAndVoice) {
    song.track(1).voice = 4; // default, stereo 0
    song.track(2).voice = 1;
    song.track(2).stereoPos = 1;
    song.settings.voiceFourOp[1] = true;
    song.track(3).voice = 21;
    song.track(3).stereoPos = 2;
    song.track(4).voice = 16;
    song.settings.voiceFourOp[16] = true;

    TrackHeader h1 = trackHeader(song, 1);
    EXPECT_EQ(h1.text, std::string("C01") + '\xE0' + " 2OP 4   ");
    EXPECT_EQ(h1.labelFg, 15);
    TrackHeader h2 = trackHeader(song, 2);
    EXPECT_EQ(h2.text, std::string("C02") + '\xE2' + " 4OP 1/1 ");
    EXPECT_EQ(h2.labelFg, 12);
    EXPECT_EQ(trackHeader(song, 3).text, std::string("C03") + '\xE1' + " --------");
    EXPECT_EQ(trackHeader(song, 4).text.substr(5), "4OP 5/2 ");
    song.track(18).voice = 11;
    EXPECT_EQ(trackHeader(song, 18).text.substr(0, 3), "C18");
    EXPECT_EQ(trackHeader(song, 18).text.substr(5), "2OP 9   ");
}

TEST(PatternVoiceLabels, EveryVoiceHasEightCharacters) {
    EXPECT_EQ(voiceLabel(12, false), "2OP 10  ");
    EXPECT_EQ(voiceLabel(20, false), "2OP 18  ");
    EXPECT_EQ(voiceLabel(9, false), "2OP 8   ");
    EXPECT_EQ(voiceLabel(14, true), "4OP 6/1 ");
    EXPECT_EQ(voiceLabel(6, true), "4OP 3/2 ");
    EXPECT_EQ(voiceLabel(7, true), "        ");
    for (int v = 1; v <= kVoices; ++v) {
        EXPECT_EQ(voiceLabel(v, false).size(), 8u);
        EXPECT_EQ(voiceLabel(v, true).size(), 8u);
    }
}

TEST_F(PatternEditorTest, RowBarsAndTheirMarkedVariants) {
    placeCursor(2, 0);
    press(kAltL); // Track 2, rows 0..63
    for (int row : {0, 16, 32, 48}) {
        EXPECT_EQ(cellColours(song, state, 1, row).bg, 3) << row;
        EXPECT_EQ(cellColours(song, state, 2, row).bg, 6) << row;
    }
    for (int row : {4, 8, 12, 60}) {
        EXPECT_EQ(cellColours(song, state, 1, row).bg, 4) << row;
        EXPECT_EQ(cellColours(song, state, 2, row).bg, 7) << row;
    }
    for (int row : {1, 15, 63}) {
        EXPECT_EQ(cellColours(song, state, 1, row).bg, 2) << row;
        EXPECT_EQ(cellColours(song, state, 2, row).bg, 5) << row;
    }
    press(kAltL); // the whole Pattern
    EXPECT_EQ(cellColours(song, state, 18, 5).bg, 5);
}

TEST_F(PatternEditorTest, MarkedAreaIsHighlightedOnlyBetweenItsEnds) {
    placeCursor(6, 10);
    press(kAltB);
    placeCursor(6, 12);
    press(kAltE);
    EXPECT_FALSE(isMarked(state, 6, 9));
    EXPECT_TRUE(isMarked(state, 6, 10));
    EXPECT_TRUE(isMarked(state, 6, 12));
    EXPECT_FALSE(isMarked(state, 6, 13));
    EXPECT_FALSE(isMarked(state, 7, 11));
    placeCursor(6, 5);
    press(kAltE); // begin after end: nothing shows
    for (int r = 0; r < kRows; ++r) EXPECT_FALSE(isMarked(state, 6, r));
}

TEST_F(PatternEditorTest, TextColourDisabledWinsOverFourOp) {
    song.track(1).voice = 4;
    song.settings.voiceFourOp[4] = true;
    EXPECT_EQ(trackTextColour(song, 1), 9);
    song.track(1).enabled = false;
    EXPECT_EQ(trackTextColour(song, 1), 10);
    EXPECT_EQ(trackTextColour(song, 2), 15);
}

TEST_F(PatternEditorTest, CursorAndIndicatorFollowTrackAndField) {
    placeCursor(6, 40, 8); // Tracks 6..10 in view, rows 32..63
    EXPECT_EQ(cursorColumn(editor, state), 4 + 11);
    EXPECT_EQ(cursorScreenRow(editor, state), 40 - 32 + 17);
    editor.cursorTrack = 10;
    state.cursorField = 9;
    EXPECT_EQ(cursorColumn(editor, state), 60 + 12);
    for (int field = 1; field <= 9; ++field) {
        state.cursorField = static_cast<uint8_t>(field);
        EXPECT_LE(cursorColumn(editor, state), 72);
    }

    state.editMask = kMaskNote | kMaskVolume;
    const auto pieces = maskIndicator(editor, state);
    const std::string mark(1, '\xFC');
    EXPECT_EQ(pieces[0].column, 60);
    EXPECT_EQ(pieces[0].text, mark + mark + mark);
    EXPECT_EQ(pieces[1].column, 64);
    EXPECT_EQ(pieces[1].text, "  ");
    EXPECT_EQ(pieces[2].column, 67);
    EXPECT_EQ(pieces[2].text, mark + mark);
    EXPECT_EQ(pieces[3].column, 70);
    EXPECT_EQ(pieces[3].text, "   ");
}

TEST(PatternLayout, VisibleTracksStartEvery14Columns) {
    PatternEditorState s;
    s.firstTrack = 14;
    s.lastTrack = 18;
    const int columns[] = {4, 18, 32, 46, 60};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(trackColumn(s.firstTrack, 14 + i), columns[i]);
    EXPECT_FALSE(trackInView(s, 13));
    EXPECT_TRUE(trackInView(s, 18));
    s.topRow = 32;
    EXPECT_EQ(screenRowOf(s, 63), 48);
}

} // namespace
} // namespace marvolt
