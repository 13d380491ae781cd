// The five play operations: the replay fields they leave, what they ask of the shell (the
// player screen, row 13 cleared), and the silencing passes of stopPlay.

#include <functional>

#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/sound/effect_tables.h"

namespace marvolt {
namespace {

using testing::Reg;

// Starts, restarts and stops the replay in its different ways and checks the fields left behind,
// the requests returned to the caller and the registers written. The fixture fills the first order
// entries, and two helpers work as a pair: one spoils a Track's state, the other checks that a
// start has put it back. Starting depends on whether the replay is already running, so the tests
// take care to begin from a known playing or stopped state.
class PlayControlTest : public testing::SoundTest {
  protected:
    PlayControlTest() {
        // Pattern numbers differ from their order positions, so a mix-up of the two shows: entry 2
        // must give Pattern 6.
        song().orderList[0] = 4, song().orderList[1] = 5, song().orderList[2] = 6;
        song().settings.initialSpeed = 3;
    }

    // A Track state that differs from the play-start values in every field.
    void dirtyTrack(int t) {
        TrackState& ts = state(t);
        ts.waveTable = waveformTable(Waveform::Square);
        ts.mod20 = ts.car20 = ts.mod40 = ts.car40 = ts.mod60 = ts.car60 = 7;
        ts.mod80 = ts.car80 = ts.modE0 = ts.carE0 = 7;
        ts.instrument = 5, ts.fbConnection = 9, ts.outputBits = 0x30, ts.effect = 4, ts.param = 3;
        ts.note = 0x45, ts.fnum = 435, ts.pendingNote = 0x33, ts.portaTarget = 9, ts.portaNote = 9;
        ts.portaUp = 1, ts.wavePos = 9, ts.volume = 9, ts.effectActive = 1, ts.keyOn = 1;
        ts.zeroParam = 1, ts.tickCount = 9, ts.triggered = 1, ts.lastMod40 = 9, ts.lastCar40 = 9;
    }

    // The output bits are a parameter because they depend on the Track and on the operation: a
    // start sets them from the stereo position, resetTrackStates leaves them. triggered is not
    // checked here, since it survives both.
    void expectPlayStart(int t, uint8_t outputBits) {
        const TrackState& ts = state(t);
        EXPECT_EQ(ts.waveTable, waveformTable(Waveform::Sine));
        for (uint8_t image : {ts.mod20, ts.car20, ts.mod40, ts.car40, ts.mod60, ts.car60, ts.mod80,
                              ts.car80, ts.modE0, ts.carE0})
            EXPECT_EQ(image, 0);
        // Instrument 99 is the play-start value, so a first Cell that names 99 counts as no change
        // of instrument.
        EXPECT_EQ(ts.instrument, 99);
        EXPECT_EQ(ts.fbConnection, 1);
        EXPECT_EQ(ts.outputBits, outputBits);
        EXPECT_EQ(ts.effect, 0);
        EXPECT_EQ(ts.param, 0);
        EXPECT_EQ(ts.note, 1);
        EXPECT_EQ(ts.fnum, 0);
        EXPECT_EQ(ts.pendingNote, 1);
        EXPECT_EQ(ts.portaTarget, 0);
        for (uint8_t field : {ts.portaNote, ts.portaUp, ts.wavePos, ts.volume, ts.effectActive,
                              ts.keyOn, ts.zeroParam, ts.tickCount, ts.lastMod40, ts.lastCar40})
            EXPECT_EQ(field, 0);
    }
};

TEST_F(PlayControlTest, PlaySongStartsAtEntryZeroAndShowsThePlayer) {
    dirtyTrack(2);
    replay().speedCounter = 5;
    replay().playOrder = 2, replay().cellIndex = 100, replay().playRow = 5;
    const PlayOutcome outcome = replay_.playSong();
    EXPECT_TRUE(replay().playing);
    EXPECT_TRUE(replay().followOrder);
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(replay().pattern, &song().pattern(4));
    // Cell indices count from 1, so this is Track 1 in row 0.
    EXPECT_EQ(replay().cellIndex, 1);
    EXPECT_EQ(replay().playRow, 0);
    EXPECT_EQ(replay().speed, 3);
    EXPECT_EQ(replay().speedCounter, 5); // play start leaves it
    EXPECT_TRUE(outcome.showPlayer);
    expectPlayStart(2, 0x10); // even Track: stereo position 2
    EXPECT_EQ(state(2).triggered, 1);
}

TEST_F(PlayControlTest, PlaySongWhilePlayingOnlyShowsThePlayer) {
    replay_.playSong();
    // Values that a fresh start would overwrite; finding them unchanged proves that the second
    // call did not restart.
    replay().playOrder = 1, replay().playRow = 9, replay().speed = 8;
    const PlayOutcome outcome = replay_.playSong();
    EXPECT_EQ(replay().playOrder, 1);
    EXPECT_EQ(replay().playRow, 9);
    EXPECT_EQ(replay().speed, 8);
    EXPECT_TRUE(outcome.showPlayer);
}

TEST_F(PlayControlTest, StartingOnAnEmptyEntryLeavesTheReplayStopped) {
    struct Case {
        const char* name;
        std::function<PlayOutcome(Replay&)> operation;
        bool whilePlaying; // restart and play-from-order stop a running replay first
    };
    const Case cases[] = {{"playSong", [](Replay& r) { return r.playSong(); }, false},
                          {"restartSong", [](Replay& r) { return r.restartSong(); }, true},
                          {"playFromOrder", [](Replay& r) { return r.playFromOrder(7); }, true}};
    for (const Case& c : cases) {
        // playSong is left out because on a running replay it only shows the player and would not
        // look at the order list.
        if (c.whilePlaying) replay_.playPattern(0);
        song().orderList[0] = kEmpty;
        // A marker for the check after the loop. That check sees the last case, so playFromOrder
        // has to stay last in the table.
        replay().playOrder = 9;
        const PlayOutcome outcome = c.operation(replay_);
        EXPECT_FALSE(replay().playing) << c.name;
        EXPECT_FALSE(outcome.showPlayer) << c.name;
        // The next case starts from a filled entry 0 again.
        song().orderList[0] = 4;
    }
    EXPECT_EQ(replay().playOrder, 9); // playFromOrder keeps it
}

TEST_F(PlayControlTest, RestartAndPlayFromOrderKeepTheScreen) {
    replay_.playPattern(0);
    EXPECT_FALSE(replay_.restartSong().showPlayer);
    EXPECT_TRUE(replay().playing);
    EXPECT_TRUE(replay().followOrder);
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(replay().pattern, &song().pattern(4));
    const PlayOutcome outcome = replay_.playFromOrder(2);
    EXPECT_EQ(replay().playOrder, 2);
    EXPECT_EQ(replay().pattern, &song().pattern(6));
    EXPECT_EQ(replay().speed, 3);
    EXPECT_FALSE(outcome.showPlayer);
}

TEST_F(PlayControlTest, PlayPatternLoopsTheEditorsPattern) {
    replay().playOrder = 2;
    dirtyTrack(1);
    const PlayOutcome outcome = replay_.playPattern(40); // not in the order list
    EXPECT_TRUE(replay().playing);
    EXPECT_FALSE(replay().followOrder);
    EXPECT_EQ(replay().pattern, &song().pattern(40));
    // Pattern play leaves the order position alone, so the 2 set above is still there.
    EXPECT_EQ(replay().playOrder, 2);
    EXPECT_EQ(replay().speed, 3);
    expectPlayStart(1, 0x20);
    EXPECT_FALSE(outcome.showPlayer);
}

TEST_F(PlayControlTest, StopPlaySilencesInThreePasses) {
    song().track(5).voice = 21, song().track(5).channel = kNoChannel;
    replay_.playSong();
    // Set after playSong, which clears these images. The low four bits are the release rate: pass
    // 2 turns 41h into 4Fh and pass 3 writes 41h back.
    for (int t = 1; t <= kTracks; ++t) state(t).mod80 = 0x41, state(t).car80 = 0x52;
    state(1).note = 0x45, state(1).fnum = 435; // E-4: block 10h, F-number bits 8-9 = 1
    // Drops what playSong wrote, so that the indices below count from the first write of stopPlay.
    writes();
    replay_.stopPlay();
    EXPECT_FALSE(replay().playing);
    const std::vector<Reg> regs = writes();
    // Seventeen Tracks get one key-off write, two fast-release writes and two restoring writes.
    // Pass 1 therefore fills 0 to 16, pass 2 starts at 17 and pass 3 at 17 * 3 = 51. ASSERT stops
    // the test here, before a short vector could be indexed past its end.
    ASSERT_EQ(regs.size(), 17u * 5u); // Track 5 has no channel
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(regs[i].reg & 0xF0, 0xB0) << i;
        EXPECT_EQ(regs[i].value & 0x20, 0) << i; // key off
    }
    // Block 4 gives 10h and F-number 435 = 1B3h gives 1 in the low bits, so the pitch stays at 11h
    // with the key bit 20h clear.
    EXPECT_EQ(regs[0], (Reg{0, 0xB3, 0x11}));  // Track 1 on channel 4, pitch kept
    EXPECT_EQ(regs[17], (Reg{0, 0x88, 0x4F})); // pass 2: fastest release
    EXPECT_EQ(regs[18], (Reg{0, 0x8B, 0x5F}));
    EXPECT_EQ(regs[17 * 3], (Reg{0, 0x88, 0x41})); // pass 3: the rates restored
    EXPECT_EQ(regs[17 * 3 + 1], (Reg{0, 0x8B, 0x52}));
}

TEST_F(PlayControlTest, ResetTrackStatesKeepsOutputBitsAndTriggered) {
    dirtyTrack(7);
    replay_.resetTrackStates();
    // The 30h is what dirtyTrack set, not the Track's stereo setting.
    expectPlayStart(7, 0x30);
    EXPECT_EQ(state(7).triggered, 1);
}

TEST_F(PlayControlTest, FirstCellNamingInstrument99UploadsNothing) {
    // Non-zero levels, so that the two level writes can be told from cleared registers.
    song().instrument(99).mod40 = 0x2A, song().instrument(99).car40 = 0x2B;
    song().pattern(4).at(1, 0) = {kEmpty, 99, kEmpty, 0, 0};
    replay_.playSong();
    writes();
    replay_.processRow();
    // Only the volume column's "own levels" of slot 99; the channel keeps its other registers.
    EXPECT_EQ(writes(), (std::vector<Reg>{{0, 0x48, 0x2A}, {0, 0x4B, 0x2B}}));
    EXPECT_EQ(state(1).instrument, 99);
}

TEST_F(PlayControlTest, EveryOperationAsksForRow13ToBeCleared) {
    struct Case {
        const char* name;
        std::function<PlayOutcome(Replay&)> operation;
    };
    const Case cases[] = {{"playSong", [](Replay& r) { return r.playSong(); }},
                          {"restartSong", [](Replay& r) { return r.restartSong(); }},
                          {"playFromOrder", [](Replay& r) { return r.playFromOrder(0); }},
                          {"playPattern", [](Replay& r) { return r.playPattern(0); }},
                          {"stopPlay", [](Replay& r) { return r.stopPlay(); }}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.operation(replay_).clearPlayingStatus) << c.name;
        // Puts the replay back to stopped, so each operation starts from there; stopPlay itself
        // must ask for the row even with nothing playing.
        replay_.stopPlay();
    }
}

} // namespace
} // namespace marvolt
