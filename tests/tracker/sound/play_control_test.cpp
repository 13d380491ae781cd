// The five play operations: the replay fields they leave, the screen they choose, and the
// silencing passes of stopPlay.
#include "tracker/sound/play_control.h"

#include "common/textui/text_screen.h"
#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/sound/effect_tables.h"
#include "tracker/sound/row_sequencer.h"

namespace marvolt {
namespace {

using testing::Reg;

class PlayControlTest : public testing::SoundTest {
  protected:
    PlayControlTest() {
        song().orderList[0] = 4, song().orderList[1] = 5, song().orderList[2] = 6;
        song().settings.initialSpeed = 3;
        tracker().screenId = kScreenPatternEditor;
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

    void expectPlayStart(int t, uint8_t outputBits) {
        const TrackState& ts = state(t);
        EXPECT_EQ(ts.waveTable, waveformTable(Waveform::Sine));
        for (uint8_t image : {ts.mod20, ts.car20, ts.mod40, ts.car40, ts.mod60, ts.car60, ts.mod80,
                              ts.car80, ts.modE0, ts.carE0})
            EXPECT_EQ(image, 0);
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
    playSong();
    EXPECT_TRUE(replay().playing);
    EXPECT_TRUE(replay().followOrder);
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(replay().pattern, &song().pattern(4));
    EXPECT_EQ(replay().cellIndex, 1);
    EXPECT_EQ(replay().playRow, 0);
    EXPECT_EQ(replay().speed, 3);
    EXPECT_EQ(replay().speedCounter, 5); // play start leaves it
    EXPECT_EQ(tracker().screenId, kScreenPlayer);
    expectPlayStart(2, 0x10); // even Track: stereo position 2
    EXPECT_EQ(state(2).triggered, 1);
}

TEST_F(PlayControlTest, PlaySongWhilePlayingOnlyShowsThePlayer) {
    playSong();
    replay().playOrder = 1, replay().playRow = 9, replay().speed = 8;
    tracker().screenId = kScreenOrderList;
    playSong();
    EXPECT_EQ(replay().playOrder, 1);
    EXPECT_EQ(replay().playRow, 9);
    EXPECT_EQ(replay().speed, 8);
    EXPECT_EQ(tracker().screenId, kScreenPlayer);
}

TEST_F(PlayControlTest, StartingOnAnEmptyEntryLeavesTheReplayStopped) {
    struct Case {
        const char* name;
        void (*operation)();
        bool whilePlaying; // restart and play-from-order stop a running replay first
    };
    for (const Case c : {Case{"playSong", playSong, false}, Case{"restartSong", restartSong, true},
                         Case{"playFromOrder", playFromOrder, true}}) {
        if (c.whilePlaying) playPattern();
        song().orderList[0] = kEmpty;
        tracker().orderIndex = 7;
        replay().playOrder = 9;
        c.operation();
        EXPECT_FALSE(replay().playing) << c.name;
        EXPECT_EQ(tracker().screenId, kScreenPatternEditor) << c.name;
        song().orderList[0] = 4;
    }
    EXPECT_EQ(replay().playOrder, 9); // playFromOrder keeps it
}

TEST_F(PlayControlTest, RestartAndPlayFromOrderKeepTheScreen) {
    playPattern();
    restartSong();
    EXPECT_TRUE(replay().playing);
    EXPECT_TRUE(replay().followOrder);
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(replay().pattern, &song().pattern(4));
    tracker().orderIndex = 2;
    playFromOrder();
    EXPECT_EQ(replay().playOrder, 2);
    EXPECT_EQ(replay().pattern, &song().pattern(6));
    EXPECT_EQ(replay().speed, 3);
    EXPECT_EQ(tracker().screenId, kScreenPatternEditor);
}

TEST_F(PlayControlTest, PlayPatternLoopsTheEditorsPattern) {
    tracker().currentPattern = 40; // not in the order list
    replay().playOrder = 2;
    dirtyTrack(1);
    playPattern();
    EXPECT_TRUE(replay().playing);
    EXPECT_FALSE(replay().followOrder);
    EXPECT_EQ(replay().pattern, &song().pattern(40));
    EXPECT_EQ(replay().playOrder, 2);
    EXPECT_EQ(replay().speed, 3);
    expectPlayStart(1, 0x20);
    EXPECT_EQ(tracker().screenId, kScreenPatternEditor);
}

TEST_F(PlayControlTest, StopPlaySilencesInThreePasses) {
    song().track(5).voice = 21, song().track(5).channel = kNoChannel;
    playSong();
    for (int t = 1; t <= kTracks; ++t) state(t).mod80 = 0x41, state(t).car80 = 0x52;
    state(1).note = 0x45, state(1).fnum = 435; // E-4: block 10h, F-number bits 8-9 = 1
    writes();
    stopPlay();
    EXPECT_FALSE(replay().playing);
    const std::vector<Reg> regs = writes();
    ASSERT_EQ(regs.size(), 17u * 5u); // Track 5 has no channel
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(regs[i].reg & 0xF0, 0xB0) << i;
        EXPECT_EQ(regs[i].value & 0x20, 0) << i; // key off
    }
    EXPECT_EQ(regs[0], (Reg{0, 0xB3, 0x11}));  // Track 1 on channel 4, pitch kept
    EXPECT_EQ(regs[17], (Reg{0, 0x88, 0x4F})); // pass 2: fastest release
    EXPECT_EQ(regs[18], (Reg{0, 0x8B, 0x5F}));
    EXPECT_EQ(regs[17 * 3], (Reg{0, 0x88, 0x41})); // pass 3: the rates restored
    EXPECT_EQ(regs[17 * 3 + 1], (Reg{0, 0x8B, 0x52}));
}

TEST_F(PlayControlTest, ResetTrackStatesKeepsOutputBitsAndTriggered) {
    dirtyTrack(7);
    resetTrackStates();
    expectPlayStart(7, 0x30);
    EXPECT_EQ(state(7).triggered, 1);
}

TEST_F(PlayControlTest, FirstCellNamingInstrument99UploadsNothing) {
    song().instrument(99).mod40 = 0x2A, song().instrument(99).car40 = 0x2B;
    song().pattern(4).at(1, 0) = {kEmpty, 99, kEmpty, 0, 0};
    playSong();
    writes();
    processRow();
    // Only the volume column's "own levels" of slot 99; the channel keeps its other registers.
    EXPECT_EQ(writes(), (std::vector<Reg>{{0, 0x48, 0x2A}, {0, 0x4B, 0x2B}}));
    EXPECT_EQ(state(1).instrument, 99);
}

TEST_F(PlayControlTest, EveryOperationClearsRow13WhenStatusIsEnabled) {
    struct Case {
        const char* name;
        void (*operation)();
    };
    const Case cases[] = {{"playSong", playSong},
                          {"restartSong", restartSong},
                          {"playFromOrder", playFromOrder},
                          {"playPattern", playPattern},
                          {"stopPlay", stopPlay}};
    for (const Case& c : cases) {
        for (bool enabled : {true, false}) {
            textScreen().statusEnabled = enabled;
            writeAt(1, 13, "x", 15, 0);
            c.operation();
            EXPECT_EQ(charAt(1, 13), enabled ? 0xDB : 'x') << c.name;
            EXPECT_EQ(attrAt(1, 13), enabled ? 0x11 : 0x0F) << c.name;
            stopPlay();
        }
    }
}

} // namespace
} // namespace marvolt
