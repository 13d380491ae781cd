// The pattern editor on the screen: what a drawn Pattern looks like, the cursor moving by two
// recoloured cells, the typed note's sound on the chip, the play keys and the New song questions.
#include <gtest/gtest.h>

#include <vector>

#include "tests/tracker/screens/pattern_screen_fixture.h"
#include "tracker/sound/fnum_table.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using testing::PatternScreenTest;

const std::string E = "... .. ..  00"; // an empty Cell

TEST_F(PatternScreenTest, DrawnPatternShowsCellsBarsMarksAndTrackModes) {
    startTracker();
    Song& song = app_.song;
    pattern().at(1, 0) = Cell{0x31, 1, 0, 1, 0x0F};    // C-3, volume 63, effect A0F
    pattern().at(1, 4) = Cell{0xFE, 0xFF, 0xFF, 0, 0}; // note cut
    pattern().at(5, 16) = Cell{0x59, 12, 23, 3, 0x80}; // G#5, volume 40, effect C80
    song.settings.voiceFourOp[5] = true;               // Track 3's voice: 4OP and disabled

    song.track(3).enabled = false;
    song.track(4).voice = 21; // no channel
    app_.patternEditor.markTrack = 2;
    app_.patternEditor.markBegin = 12;
    app_.patternEditor.markEnd = 17;
    typeText("+-"); // Pattern 1, then 0 again: drawn afresh

    EXPECT_EQ(text(16), "###C01< 2OP 4   #C02> 2OP 1   #C03< 4OP 2/2 #C04> --------#C05< 2OP 6   "
                        "########");
    EXPECT_EQ(colours(16), "1/1*3 15/0*13 1/1 15/0*13 1/1 15/0*5 12/0*8 1/1 15/0*13 1/1 15/0*13 "
                           "1/1*8");
    EXPECT_EQ(text(17), "00#C-3 01 63 A0F#" + E + "#" + E + "#" + E + "#" + E + "########");
    // Row 0 is a 16-row bar; the cursor sits on the note of Track 1; Track 3 is disabled.
    EXPECT_EQ(colours(17),
              "15/1*2 1/1 15/8 15/3*12 1/1 15/3*13 1/1 10/3*13 1/1 15/3*13 1/1 15/3*13 1/1*8");
    EXPECT_EQ(text(21), "04#^^. .. ..  00#" + E + "#" + E + "#" + E + "#" + E + "########");
    EXPECT_EQ(colours(21),
              "15/1*2 1/1 15/4*13 1/1 15/4*13 1/1 10/4*13 1/1 15/4*13 1/1 15/4*13 1/1*8");
    // Inside the marked area of Track 2: a 4-row bar, a plain row, a 16-row bar, and past its end.
    EXPECT_EQ(colours(29),
              "15/1*2 1/1 15/4*13 1/1 15/7*13 1/1 10/4*13 1/1 15/4*13 1/1 15/4*13 1/1*8");
    EXPECT_EQ(colours(30),
              "15/1*2 1/1 15/2*13 1/1 15/5*13 1/1 10/2*13 1/1 15/2*13 1/1 15/2*13 1/1*8");
    EXPECT_EQ(text(33), "16#" + E + "#" + E + "#" + E + "#" + E + "#G#5 12 40 C80########");
    EXPECT_EQ(colours(33),
              "15/1*2 1/1 15/3*13 1/1 15/6*13 1/1 10/3*13 1/1 15/3*13 1/1 15/3*13 1/1*8");
    EXPECT_EQ(colours(35),
              "15/1*2 1/1 15/2*13 1/1 15/2*13 1/1 10/2*13 1/1 15/2*13 1/1 15/2*13 1/1*8");
    EXPECT_EQ(text(48).substr(0, 2), "31");
    // The edit-mask indicator under Track 1: note and instrument marks, mask 03h.
    EXPECT_EQ(text(49), "###mmm#mm#  #   " + std::string(64, '#'));
    EXPECT_EQ(colours(49), "1/1*3 6/1*3 1/1 6/1*2 1/1 6/1*2 1/1 6/1*3 1/1*64");
    EXPECT_EQ(text(15).substr(32, 16), " Pattern editor ");
    EXPECT_EQ(colours(15), "15/1*80");
}

// Every attribute of the pattern area, to see which cells a key changed.
std::vector<uint8_t> areaColours(pc::HeadlessSession& s) {
    std::vector<uint8_t> a;
    for (int row = 16; row <= 50; ++row)
        for (int col = 1; col <= 80; ++col) a.push_back(s.attrAt(col, row));
    return a;
}

TEST_F(PatternScreenTest, CursorMovesByRecolouringTwoCells) {
    startTracker();
    const std::vector<uint8_t> before = areaColours(session_);
    typeKeys({kRight}); // the octave digit
    const std::vector<uint8_t> after = areaColours(session_);
    std::vector<std::pair<int, int>> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back({static_cast<int>(i % 80) + 1, 16 + int(i / 80)});
    EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{4, 17}, {6, 17}}));
    EXPECT_EQ(session_.attrAt(4, 17), attr(15, 3));
    EXPECT_EQ(session_.attrAt(6, 17), attr(15, 8));
    EXPECT_EQ(session_.charAt(6, 17), 0xFA); // the character stays

    // Down past the last row in view scrolls: drawn again from row 1, cursor on the bottom line.
    for (int i = 0; i < 32; ++i) typeKeys({kDown});
    EXPECT_EQ(text(17).substr(0, 2), "01");
    EXPECT_EQ(text(48).substr(0, 2), "32");
    EXPECT_EQ(session_.attrAt(6, 48), attr(15, 8));
    EXPECT_EQ(session_.attrAt(6, 47), attr(15, 2));
    EXPECT_EQ(session_.rowText(7).substr(24, 2), "32"); // the panel's Row

    // Tab: the indicator follows the cursor to Track 2.
    typeKeys({kTab});
    EXPECT_EQ(text(49), "###" + std::string(14, ' ') + "mmm#mm#  #   " + std::string(50, '#'));
    EXPECT_EQ(session_.attrAt(18, 48), attr(15, 8));
}

TEST_F(PatternScreenTest, TypedNoteSoundsOnTheTracksChannelAndLeavesTheReplayAlone) {
    startTracker();
    Instrument& in = app_.song.instrument(1);
    in.mod20 = 0x21, in.car20 = 0x22, in.mod40 = 0x8A, in.car40 = 0x05, in.mod60 = 0xF3;
    in.car60 = 0xF4, in.mod80 = 0x55, in.car80 = 0x66, in.modE0 = 1, in.carE0 = 2;
    in.fbConnection = 0x0B;             // feedback 5, additive
    pattern().at(1, 0).volume = 10;     // the Cell's volume adds to both levels
    app_.patternEditor.editMask = 0x01; // the note alone: the volume stays
    const ReplayState replayBefore = app_.replay.state;
    run_.card.setLogging(true);
    typeText("q");

    std::vector<pc::OplWrite> log = run_.card.takeLog();
    // Track 1 plays voice 4 on channel 4: operators at 08h and 0Bh, channel register 3.
    const std::vector<std::pair<uint8_t, uint8_t>> expected = {
        {0x28, 0x21},        {0x2B, 0x22},
        {0x48, 0x8A},        {0x4B, 0x05},
        {0x68, 0xF3},        {0x6B, 0xF4},
        {0x88, 0x55},        {0x8B, 0x66},
        {0xE8, 0x01},        {0xEB, 0x02},
        {0xC3, 0x0B | 0x20}, {0x48, 0x3F},
        {0x4B, 0x3F},        {0x88, 0xFF},
        {0x8B, 0xFF},        {0xB3, 0x20},
        {0xB3, 0x1F},        {0x88, 0x55},
        {0x8B, 0x66},        {0x48, 0x8A},
        {0x4B, 0x05},        {0x48, 0x80 | 0x14},
        {0x4B, 0x0F},        {0xC3, 0x0B | 0x20},
        {0xA3, fnumLow(1)},  {0xB3, static_cast<uint8_t>(0x0C | fnumHigh(1) | 0x20)},
    };
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].bank, 0) << i;
        EXPECT_EQ(log[i].reg, expected[i].first) << i;
        EXPECT_EQ(log[i].value, expected[i].second) << i;
    }
    EXPECT_EQ(pattern().at(1, 0).note, 0x31);
    EXPECT_TRUE(app_.song.modified);
    EXPECT_FALSE(app_.replay.state.playing);
    EXPECT_EQ(app_.replay.state.tracks[1].note, replayBefore.tracks[1].note);
    EXPECT_EQ(app_.replay.state.tracks[1].instrument, replayBefore.tracks[1].instrument);

    typeText("1"); // a note cut sounds nothing
    EXPECT_TRUE(run_.card.takeLog().empty());
}

TEST_F(PatternScreenTest, PatternPlaysWhileTheEditorStaysAndRow13ShowsIt) {
    startTracker();
    typeKeys({kF6});
    session_.step();
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    EXPECT_EQ(session_.rowText(13).substr(0, 10), "Playing.. ");
    typeText("q"); // typing goes on while it plays
    EXPECT_EQ(pattern().at(1, 0).note, 0x31);
    typeKeys({kF8});
    EXPECT_EQ(colours(13), "1/1*80");
    EXPECT_FALSE(app_.replay.isPlaying());
}

TEST_F(PatternScreenTest, NewSongAsksAllThreeQuestionsAndClearsWhatIsAnsweredYes) {
    startTracker();
    pattern(5).at(2, 3).note = 0x41;
    app_.editor.currentPattern = 5;
    app_.song.orderList[0] = 5;
    app_.song.instrument(7).mod20 = 0x33;
    typeKeys({kCtrlN});
    EXPECT_NE(session_.rowText(20).find("New song"), std::string::npos);
    EXPECT_EQ(session_.rowText(23).substr(10, 32), "Zap patterns? (y/n)             ");
    typeText("xy"); // x answers nothing
    EXPECT_EQ(session_.rowText(23).substr(10, 32), "Zap orders and parameters? (y/n)");
    typeText("N");
    EXPECT_EQ(session_.rowText(23).substr(10, 32), "Zap instruments? (y/n)          ");
    typeText("Y");
    EXPECT_EQ(pattern(5).at(2, 3).note, kEmpty);
    EXPECT_EQ(app_.editor.currentPattern, 0);
    EXPECT_EQ(app_.song.orderList[0], 5);
    EXPECT_EQ(app_.song.instrument(7).mod20, 0);
    EXPECT_TRUE(app_.song.modified);
    EXPECT_EQ(text(17).substr(0, 16), "00#... .. ..  00"); // the pattern area again
    EXPECT_EQ(colours(26),
              "15/1*2 1/1 15/2*13 1/1 15/2*13 1/1 15/2*13 1/1 15/2*13 1/1 15/2*13 1/1*8");
}

TEST_F(PatternScreenTest, KeysTerminalsTakeHaveAnotherWayIn) {
    startTracker();
    typeKeys({kCtrlF10}); // Ctrl+F10 as Shift+F10: every Track off
    for (int t = 1; t <= kTracks; ++t) EXPECT_FALSE(app_.song.track(t).enabled) << t;
    EXPECT_EQ(colours(18).substr(0, 20), "15/1*2 1/1 10/2*13 1"); // drawn in the disabled colour
    typeKeys({kCtrlF9}); // Ctrl+F9 as Shift+F9: the cursor Track on again
    EXPECT_TRUE(app_.song.track(1).enabled);
    app_.editor.helpPage = 3;
    typeKeys({kShiftF1}); // Shift+F1 as F10
    EXPECT_EQ(app_.screenId, kScreenHelp);
    EXPECT_EQ(app_.editor.helpPage, 1);
}

} // namespace
} // namespace marvolt
