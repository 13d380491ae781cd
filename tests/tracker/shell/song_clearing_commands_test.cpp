// clearPatterns, clearInstruments and resetSongSetup: what each clears, what it leaves, and
// the chip and replay writes that go with it.
#include "tracker/shell/song_commands.h"

#include <gtest/gtest.h>

#include "tests/tracker/shell/song_commands_fixture.h"
#include "tracker/song/song_encoder.h"

namespace marvolt {
namespace {

using testing::Reg;

class SongClearingTest : public testing::SongCommandsTest {
  protected:
    // A song that differs from a new one in every field the clearing touches.
    void fillSong() {
        Song& s = song();
        s.pattern(63).at(18, 63) = Cell{0x41, 1, 2, 3, 4};
        s.orderList[7] = 3;
        s.lastOrder = 7;
        s.instrument(100).longName[0] = 'L';
        s.instrument(1).car80 = 0x12;
        for (int t = 1; t <= kTracks; ++t) {
            s.track(t).voice = 21;
            s.track(t).channel = 21;
            s.track(t).kind = 32;
            s.track(t).stereoPos = 1;
            s.track(t).enabled = t != 5;
        }
        s.track(1).fourOp = true;
        s.settings.voiceFourOp[4] = true;
        s.settings.fourOpMask = 0x3F;
        s.settings.tremoloDepth = s.settings.vibratoDepth = true;
        s.settings.depthRegister = 0xC0;
        s.settings.initialSpeed = 3;
        s.settings.stereo = s.settings.opl3 = s.settings.rhythm = true;
        s.settings.positionBits = {0x10, 0x30, 0x20};
        s.name[0] = s.composer[0] = 'x';
        s.message[5][5] = 'm';
        editor().currentPattern = 9;
        editor().songFileName[0] = 'F';
        editor().editInstrument.dosName[0] = 'D';
        editor().editInstrument.mod60 = 0x55;
        replay().speed = 2;
        state(4).effect = 8;
        state(4).outputBits = 0x10;
        (void)writes();
    }
};

TEST_F(SongClearingTest, ClearPatternsTouchesOnlyPatternsAndTheEditorPosition) {
    fillSong();
    clearPatterns(app());
    EXPECT_TRUE(song().pattern(63).at(18, 63).isEmpty());
    EXPECT_EQ(editor().currentPattern, 0);
    EXPECT_EQ(editor().songFileName, blankText<8>());
    EXPECT_EQ(song().orderList[7], 3);
    EXPECT_EQ(song().instrument(1).car80, 0x12);
    EXPECT_EQ(song().track(3).voice, 21);
    EXPECT_TRUE(writes().empty());
}

TEST_F(SongClearingTest, ClearInstrumentsKeepsTheEditedInstrumentsNames) {
    fillSong();
    clearInstruments(app());
    EXPECT_TRUE(song().instrument(1).isEmpty());
    EXPECT_TRUE(song().instrument(100).isEmpty());
    EXPECT_EQ(editor().editInstrument.dosName[0], 'D');
    EXPECT_EQ(editor().editInstrument.mod60, 0);
    EXPECT_EQ(song().pattern(63).at(18, 63).note, 0x41);
    EXPECT_TRUE(writes().empty());
}

TEST_F(SongClearingTest, ResetSongSetupGivesTheNewSongSetup) {
    fillSong();
    resetSongSetup(app());
    const Song& s = song();
    EXPECT_EQ(s.tracks[1].voice, 4);
    EXPECT_EQ(s.tracks[1].channel, 4);
    EXPECT_EQ(s.tracks[2].voice, 1);
    EXPECT_EQ(s.tracks[2].channel, 1);
    EXPECT_EQ(s.tracks[9].voice, 10);
    EXPECT_EQ(s.tracks[9].channel, 9);
    for (int t = 1; t <= kTracks; ++t) {
        EXPECT_EQ(s.tracks[static_cast<size_t>(t)].kind, 1) << t;
        EXPECT_FALSE(s.tracks[static_cast<size_t>(t)].fourOp) << t;
        EXPECT_EQ(s.tracks[static_cast<size_t>(t)].stereoPos, t % 2 ? 0 : 2) << t;
    }
    EXPECT_FALSE(s.settings.voiceFourOp[4]);
    EXPECT_EQ(s.settings.fourOpMask, 0);
    EXPECT_FALSE(s.settings.tremoloDepth || s.settings.vibratoDepth);
    EXPECT_EQ(s.settings.depthRegister, 0);
    EXPECT_EQ(s.settings.initialSpeed, 6);
    EXPECT_EQ(s.orderList[7], kEmpty);
    EXPECT_EQ(s.lastOrder, 0);
    EXPECT_EQ(s.name, blankText<28>());
    EXPECT_EQ(s.composer, blankText<28>());
    for (const auto& line : s.message)
        for (uint8_t c : line) EXPECT_EQ(c, ' ');
    EXPECT_EQ(storedMessageLines(s), 0); // blank lines are not saved
    const std::vector<Reg> expected = {{1, 0x04, 0x00}, {0, 0xBD, 0x00}};
    EXPECT_EQ(writes(), expected);
    EXPECT_EQ(replay().speed, 6);
    EXPECT_EQ(state(4).effect, 0);
    EXPECT_EQ(state(4).outputBits, 0x10); // the play-start values leave the output bits
}

TEST_F(SongClearingTest, ResetSongSetupLeavesSwitchesEnabledFlagsAndData) {
    fillSong();
    resetSongSetup(app());
    const Song& s = song();
    EXPECT_TRUE(s.settings.stereo && s.settings.opl3 && s.settings.rhythm);
    EXPECT_EQ(s.settings.positionBits, (std::array<uint8_t, 3>{0x10, 0x30, 0x20}));
    EXPECT_FALSE(s.tracks[5].enabled);
    EXPECT_TRUE(s.tracks[6].enabled);
    EXPECT_EQ(song().pattern(63).at(18, 63).note, 0x41);
    EXPECT_EQ(s.instruments[1].car80, 0x12);
    EXPECT_EQ(editor().currentPattern, 9);
}

} // namespace
} // namespace marvolt
