// One turn of the player screen: which meters it draws, what it hands back to the replay, the
// note marks and the view drawn.
#include "tracker/screens/player_pass.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace marvolt {
namespace {

int meterCellCount(const PlayerPass& pass, int row) {
    int n = 0;
    for (const ScreenCell& c : pass.cells) n += c.row == row;
    return n;
}

bool drawsRow(const PlayerPass& pass, int row) {
    for (const TextSpan& s : pass.spans)
        if (s.row == row && s.col == 1) return true;
    return false;
}

class PlayerPassTest : public ::testing::Test {
  protected:
    PlayerPassTest() {
        for (auto& ts : replay.tracks) ts.outputBits = 0x30;
        replay.tracks[2].triggered = 1;
        replay.tracks[2].keyOn = 1;
        replay.tracks[2].note = 0x7C;
        replay.vuA[2] = 9;
        replay.vuB[2] = 4;
    }
    Song song;
    ReplayState replay;
    PlayerScreenState state;
};

TEST_F(PlayerPassTest, AStruckNoteDrawsItsMeterOnceUntilTheBeat) {
    PlayerPass pass = playerPass(replay, song, kNotedotsView, state);
    EXPECT_EQ(meterCellCount(pass, 13), 20);
    EXPECT_EQ(meterCellCount(pass, 12), 0);
    EXPECT_TRUE(pass.meterDrawn[2]);
    EXPECT_FALSE(pass.meterDrawn[1]);
    EXPECT_FALSE(pass.beatUsed);
    EXPECT_FALSE(drawsRow(pass, 34)); // Notedots only on a beat
    EXPECT_EQ(state.noteHistory.counter(2, 80), 0);

    handBackPass(replay, pass);
    EXPECT_EQ(replay.vuA[2], 8);
    EXPECT_EQ(replay.vuB[2], 3);
    pass = playerPass(replay, song, kNotedotsView, state);
    EXPECT_TRUE(pass.cells.empty());

    replay.beatFlag = true;
    pass = playerPass(replay, song, kNotedotsView, state);
    EXPECT_EQ(pass.cells.size(), 18u * 20u);
    EXPECT_TRUE(pass.beatUsed);
    EXPECT_TRUE(drawsRow(pass, 34));
    handBackPass(replay, pass);
    EXPECT_FALSE(replay.beatFlag);
    EXPECT_EQ(replay.vuA[2], 7);
    EXPECT_EQ(replay.vuA[1], 0); // stays at 0
}

TEST_F(PlayerPassTest, OnlyTheShownTracksAreDrawnAndMarked) {
    state.playerTracks = 1;
    replay.beatFlag = true;
    const PlayerPass pass = playerPass(replay, song, kValuesView, state);
    EXPECT_EQ(pass.cells.size(), 20u);
    EXPECT_EQ(state.noteHistory.counter(2, 80), kIdleDot);
    EXPECT_TRUE(pass.beatUsed);                                             // cleared in every view
    for (int t = 1; t <= 18; ++t) EXPECT_TRUE(drawsRow(pass, t + 32)) << t; // Values: all 18
}

TEST_F(PlayerPassTest, PositionFieldsAndThePlayingPatternField) {
    song.orderList[0] = 12;
    replay.playRow = 5;
    const auto has = [](const PlayerPass& pass, const TextSpan& span) {
        return std::find(pass.spans.begin(), pass.spans.end(), span) != pass.spans.end();
    };
    PlayerPass pass = playerPass(replay, song, kTrack18View, state);
    EXPECT_TRUE(has(pass, {25, 7, "04", 12, 0}));
    EXPECT_TRUE(has(pass, {13, 6, "000", 12, 0}));
    EXPECT_TRUE(has(pass, {13, 7, "12", 12, 0})); // with a meter drawn
    EXPECT_TRUE(drawsRow(pass, 36));              // the window: row 0 on screen row 36
    pass = playerPass(replay, song, kTrack18View, state);
    EXPECT_FALSE(has(pass, {13, 7, "12", 12, 0})); // no meter, no pattern field
}

} // namespace
} // namespace marvolt
