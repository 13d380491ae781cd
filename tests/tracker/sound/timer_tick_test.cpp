// The timer: its rate, installation, and the tick's counters, chaining and row timing.

#include "common/textui/text_screen.h"
#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/shell/status_line.h"
#include "tracker/sound/replay.h"

namespace marvolt {
namespace {

// Steps the machine's clock tick by tick with the replay's timer handler installed, then reads the
// counters and flags the handler leaves in the shared ReplayState. Each test installs the timer
// before its first tick; those that need a row at once set speedCounter to 1 before starting play,
// so the next tick reads row 0.
class TimerTickTest : public testing::SoundTest {
  protected:
    void advance(uint32_t ticks) { machine_.advanceTicks(ticks); }
};

TEST_F(TimerTickTest, RateAndVectorAreSetAndRestored) {
    int previousCalls = 0;
    // Must be set before installTimer, which keeps the vector it finds as the handler to chain to.
    machine_.interrupts().setVector(pc::InterruptController::kTimerVector,
                                    [&] { ++previousCalls; });
    replay_.installTimer();
    EXPECT_EQ(machine_.interrupts().divisor(), 23864u);
    advance(9);
    EXPECT_EQ(previousCalls, 3); // every third tick is passed on
    EXPECT_EQ(replay().chainPhase, 0);
    replay_.removeTimer();
    EXPECT_EQ(machine_.interrupts().divisor(), 0xFFFFu);
    advance(2);
    // With the timer removed, both ticks reach this handler directly: 3 + 2 = 5.
    EXPECT_EQ(previousCalls, 5);
}

TEST_F(TimerTickTest, ThePreviousHandlerSeesTheFirstOfEveryThreeTicks) {
    std::vector<uint8_t> fiveCountersSeen;
    machine_.interrupts().setVector(pc::InterruptController::kTimerVector,
                                    [&] { fiveCountersSeen.push_back(replay().fiveCounter); });
    replay_.installTimer();
    advance(7);
    // The count from 5 is lowered before the chained call: 4 on tick 1, 1 on tick 4, then reloaded
    // to 5 on tick 5, so 3 on tick 7.
    EXPECT_EQ(fiveCountersSeen, (std::vector<uint8_t>{4, 1, 3})); // ticks 1, 4 and 7
}

TEST_F(TimerTickTest, FiveTickAndBeat) {
    replay_.installTimer();
    std::vector<int> fiveTicks, beats;
    for (int tick = 1; tick <= 22; ++tick) {
        advance(1);
        // Unlike beatFlag, fiveTick is not cleared here: the tick itself drops it again.
        if (replay().fiveTick) fiveTicks.push_back(tick);
        if (replay().beatFlag) {
            beats.push_back(tick);
            replay().beatFlag = false; // as the player screen does
        }
    }
    EXPECT_EQ(fiveTicks, (std::vector<int>{5, 10, 15, 20}));
    EXPECT_EQ(beats,
              (std::vector<int>{6, 14, 22})); // the beat counter starts at 5, then counts 7..0
}

TEST_F(TimerTickTest, PlayTimeCountsWhilePlayingAndShowsZeroWhenStopped) {
    replay_.installTimer();
    song().orderList[0] = 0;
    replay_.playSong();
    advance(49);
    EXPECT_EQ(replay().elapsed.seconds, 0);
    advance(1);
    EXPECT_EQ(replay().elapsed.seconds, 1);
    // 50 ticks make a second, so with the 50 already run this reaches 3000 ticks, exactly one
    // minute.
    advance(50 * 59);
    EXPECT_EQ(replay().elapsed.minutes, 1);
    EXPECT_EQ(replay().elapsed.seconds, 0);
    replay_.stopPlay();
    advance(1);
    EXPECT_EQ(replay().elapsed.ticks, 50);
    EXPECT_EQ(replay().elapsed.seconds, 0);
    EXPECT_EQ(replay().elapsed.minutes, 0);
}

TEST_F(TimerTickTest, RowsComeEverySpeedTicksAfterTheCounterRunsOut) {
    // Speed 0 gives the same rows as speed 1, one on every tick.
    struct Case {
        uint8_t speed;
        std::vector<int> rowTicks; // within ticks 1..20
    };
    // The first row comes when the start-up counter of 7 runs out; play start leaves it.
    const Case cases[] = {{6, {7, 13, 19}},
                          {1, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                          {0, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}};
    replay_.installTimer();
    song().orderList[0] = 0;
    for (const Case& c : cases) {
        replay_.stopPlay();
        // Each case leaves the counter somewhere else, so it is put back to 7 to keep the first
        // row on tick 7.
        replay().speedCounter = 7;
        song().settings.initialSpeed = c.speed;
        replay_.playSong();
        std::vector<int> rows;
        for (int tick = 1; tick <= 20; ++tick) {
            advance(1);
            if (replay().rowTick) rows.push_back(tick);
        }
        EXPECT_EQ(rows, c.rowTicks) << int{c.speed};
    }
}

TEST_F(TimerTickTest, APatternAtSpeed6Lasts384Ticks) {
    replay_.installTimer();
    song().orderList[0] = 0, song().orderList[1] = 1;
    replay().speedCounter = 1;
    replay_.playSong();
    advance(1); // row 0 of Pattern 0
    // 64 rows of 6 ticks are 384. By then the position is already on Pattern 1, though its row 0
    // is only read on the next tick; playRow names the row to be read next.
    advance(383);
    EXPECT_EQ(replay().pattern, &song().pattern(1));
    EXPECT_EQ(replay().playRow, 0);
    advance(1); // row 0 of Pattern 1, 384 ticks after the first
    EXPECT_TRUE(replay().rowTick);
    EXPECT_EQ(replay().playRow, 1);
}

TEST_F(TimerTickTest, NestedEntryOnlyAcknowledges) {
    replay_.installTimer();
    // Set by hand to imitate a tick arriving while the handler is still running.
    replay().busy = true;
    const ReplayState before = replay();
    advance(1);
    EXPECT_EQ(replay().fiveCounter, before.fiveCounter);
    EXPECT_EQ(replay().chainPhase, before.chainPhase);
    EXPECT_EQ(replay().elapsed.ticks, before.elapsed.ticks);
}

TEST_F(TimerTickTest, TheTickCountsTheStatusMessageDown) {
    TextScreen screen(machine_);
    StatusLine status(screen);
    // The callback refers to the local status line, so ticks may run only while it exists.
    replay_.statusLineTick = [&] { status.tick(); };
    replay_.installTimer();
    status.show("hello", 15, 1);
    const uint8_t timer = status.state().timer;
    advance(3);
    EXPECT_EQ(status.state().timer, timer - 3);
}

TEST_F(TimerTickTest, EffectsRunOnlyForEnabledTracks) {
    replay_.installTimer();
    song().orderList[0] = 0;
    song().pattern(0).at(1, 0) = {0x41, kEmpty, kEmpty, 6, 0x01}; // slide up on Track 1
    song().pattern(0).at(2, 0) = {0x41, kEmpty, kEmpty, 6, 0x01}; // and on Track 2
    song().track(2).enabled = false;
    replay().speedCounter = 1;
    replay_.playSong();
    advance(3);
    // The slide adds 1 on each tick, the row tick included: 345 + 3 = 348. The disabled track
    // still takes its note's F-number, but no slide.
    EXPECT_EQ(state(1).fnum, 348);
    EXPECT_EQ(state(2).fnum, 345);
}

} // namespace
} // namespace marvolt
