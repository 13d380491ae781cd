// The player screen on a song played on the virtual clock: meters that follow the speakers and
// count down on the beat, note dots, the three views and the track count, and the order jump,
// also while ticks come from another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/machine.h"
#include "tests/tracker/screens/screen_run_fixture.h"

namespace marvolt {
namespace {

using namespace pc::keys;

const std::string kBars2 = std::string(10, '\xC4');
const std::string kBars4 = std::string(10, '\xC5');
const std::string kRest = std::string(10, '='); // FBh in 1 on 2

class PlayerScreenTest : public testing::ScreenRun {
  protected:
    Song& song() { return app_.song; }
    ReplayState& replay() { return app_.replay.state; }
    Cell& cell(int pattern, int track, int row) { return song().pattern(pattern).at(track, row); }

    // The tracker on the pattern editor with orders 0, 1, 2 naming Patterns 0, 1, 2.
    void startWithOrders(uint8_t initialSpeed) {
        startTracker();
        for (uint8_t i = 0; i < 3; ++i) song().orderList[i] = i;
        song().lastOrder = 2;
        song().settings.initialSpeed = initialSpeed;
    }
    // Ticks until the replay has read `row` rows of the playing Pattern, then one screen turn.
    void playUntilRow(int row) {
        for (int i = 0; i < 2000 && replay().playRow != row; ++i) session_.advanceTicks(1);
        ASSERT_EQ(replay().playRow, row);
        session_.step();
    }
    // Ticks until the next beat, then the screen turn that uses it.
    void playToBeat() {
        for (int i = 0; i < 20 && !replay().beatFlag; ++i) session_.advanceTicks(1);
        ASSERT_TRUE(replay().beatFlag);
        session_.step();
        EXPECT_FALSE(replay().beatFlag); // used and cleared
    }
    std::string meter(int track) { return text(4, track + 11, 21); }
    std::string idleDots() {
        std::string row(80, '\xFD');
        for (int c : {9, 21, 33, 45, 57, 69}) row[size_t(c - 1)] = '\xFE';
        return row;
    }
};

TEST_F(PlayerScreenTest, MetersFollowTheSpeakersAndCountDownOnTheBeat) {
    startWithOrders(0x20);
    for (int t = 1; t <= 3; ++t) cell(0, t, 0) = Cell{0x41, 1, kEmpty, 0, 0};
    song().track(1).stereoPos = 0; // output B: the left speaker
    song().track(2).stereoPos = 2; // output A: the right speaker
    song().track(3).stereoPos = 1; // both
    song().settings.voiceFourOp[4] = song().settings.voiceFourOp[1] = true; // Tracks 1 and 2
    press(kF5);
    ASSERT_EQ(app_.screenId, kScreenPlayer);
    playUntilRow(1);

    // A struck note's meter at level 10, drawn once; the bar shows a four-operator voice.
    EXPECT_EQ(meter(1), kBars4 + "\xB3" + kRest);
    EXPECT_EQ(meter(2), kRest + "\xB3" + kBars4);
    EXPECT_EQ(meter(3), kBars2 + "\xB3" + kBars2);
    EXPECT_EQ(meter(4), kRest + "\xB3" + kRest);
    // Red at the ends, yellow, green next to the centre mark.
    EXPECT_EQ(colours(14).substr(0, 62),
              "15/0*2 1/0 11/2*3 12/2*3 13/2*4 13/0 13/2*4 12/2*3 11/2*3 "
              "2/0 ");
    EXPECT_EQ(text(26, 12, 3), "C-4");
    EXPECT_EQ(attrAt(26, 12), attr(15, 0)); // struck on this row
    EXPECT_EQ(text(30, 12, 3), "01:");
    EXPECT_EQ(replay().vuB[1], 9);
    EXPECT_EQ(replay().vuA[1], 0);

    session_.step(); // no beat: nothing is drawn again and nothing counts down
    EXPECT_EQ(replay().vuB[1], 9);
    playToBeat();
    EXPECT_EQ(meter(1), "=" + kBars4.substr(1) + "\xB3" + kRest);
    EXPECT_EQ(meter(2), kRest + "\xB3" + kBars4.substr(1) + "=");
    EXPECT_EQ(replay().vuB[1], 8);
}

TEST_F(PlayerScreenTest, NoteDotsMarkTheColumnsOfTheNotesStruck) {
    startWithOrders(0x20);
    cell(0, 1, 0) = Cell{0x14, 1, kEmpty, 0, 0}; // octave 1, semitone 4: column 0, no mark
    cell(0, 2, 0) = Cell{0x7C, 1, kEmpty, 0, 0}; // octave 7, semitone 12: column 80
    cell(0, 3, 0) = Cell{0x31, 1, kEmpty, 0, 0}; // C-3: column 21
    press(kF5);
    playUntilRow(1);
    playToBeat();
    EXPECT_EQ(session_.rowText(33), idleDots());
    std::string marked = idleDots();
    marked[79] = '\xED'; // one beat old
    EXPECT_EQ(session_.rowText(34), marked);
    marked = idleDots();
    marked[20] = '\xED';
    EXPECT_EQ(session_.rowText(35), marked);
    EXPECT_EQ(colours(35), "12/2*80");
    // Struck notes age one step a beat once their row has passed.
    replay().tracks[3].triggered = 0;
    playToBeat();
    EXPECT_EQ(charAt(21, 35), 0xEE);
}

TEST_F(PlayerScreenTest, Track18ShowsThePlayedRowOnRow40) {
    startWithOrders(1); // a row every tick
    cell(0, 1, 19) = Cell{0x41, 1, kEmpty, 0, 0};
    cell(0, 2, 19) = Cell{kEmpty, kEmpty, kEmpty, 3, 0x80};
    cell(0, 3, 19) = Cell{kEmpty, kEmpty, 23, 0, 0};
    cell(0, 4, 19) = Cell{0x40, kEmpty, kEmpty, 0, 0};    // semitone 0 from a file
    cell(0, 5, 19) = Cell{kEmpty, kEmpty, kEmpty, 22, 7}; // an effect without a letter
    song().settings.voiceFourOp[6] = song().settings.voiceFourOp[3] = true; // Tracks 5 and 6
    press(kF5);
    press(kPgDn);
    press(kPgDn);
    EXPECT_EQ(text(73, 14, 8), "Track-18");
    EXPECT_EQ(attrAt(73, 14), attr(2, 12));
    EXPECT_EQ(text(4, 31, 8), " 01  02 ");
    playUntilRow(20);
    EXPECT_EQ(text(1, 40, 2), "19");
    EXPECT_EQ(text(4, 40, 20), "C-4\xB3"
                               "C80\xB3 40\xB3..4\xB3 07\xB3");
    // Commands and volumes in 6; a four-operator track in 9; the row just played on background 3.
    EXPECT_EQ(colours(40).substr(0, 7), "15/0*2 ");
    EXPECT_EQ(colours(40).substr(11, 43), "15/3*4 6/3*3 15/3 6/3*3 15/3*5 6/3*3 9/3*5 ");
    EXPECT_EQ(text(1, 41, 2), "20");
    EXPECT_EQ(attrAt(4, 41), attr(15, 4));
    EXPECT_EQ(text(1, 32, 2), "11");
    EXPECT_EQ(text(1, 48, 2), "27");
    EXPECT_EQ(text(25, 7, 2), "19"); // the status panel's row follows the replay

    session_.advanceTicks(64 - 20 + 3); // into Pattern 1, row 3 read: rows above row 0 are blank
    session_.step();
    EXPECT_EQ(replay().playOrder, 1);
    EXPECT_EQ(text(1, 32, 78), std::string(78, ' '));
    EXPECT_EQ(text(1, 37, 78), std::string(78, ' '));
    EXPECT_EQ(text(1, 38, 2), "00");
    EXPECT_EQ(text(13, 6, 3), "001"); // playOrder in the panel's order field
}

TEST_F(PlayerScreenTest, ViewsAndTrackCountFollowTheirKeys) {
    startWithOrders(6);
    press(kF5);
    EXPECT_EQ(text(4, 31, 8), "########"); // Notedots has no header
    press(kPgDn);
    EXPECT_EQ(text(1, 33, 5), "01 - ");
    EXPECT_EQ(text(1, 50, 5), "18 - ");
    press(kPgUp);
    EXPECT_EQ(app_.playerView, kNotedotsView);
    EXPECT_EQ(text(1, 33, 5), "#####"); // cleared until the next beat
    press(kPgUp);
    EXPECT_EQ(app_.playerView, kNotedotsView);

    press(kUp);
    EXPECT_EQ(charAt(3, 29), 0xCC); // the frames end under track 17
    EXPECT_EQ(text(1, 30, 4), "####");
    pressTimes(kUp, 20);
    EXPECT_EQ(charAt(3, 13), 0xCC); // one track stays
    EXPECT_EQ(text(1, 12, 2), "01");
    pressTimes(kDown, 20);
    EXPECT_EQ(charAt(3, 30), 0xCC);
    EXPECT_EQ(text(1, 29, 2), "18");

    press(kPgDn);
    press(kF1); // the view is kept, the track count is not
    press(kF5);
    EXPECT_EQ(app_.playerView, kValuesView);
    EXPECT_EQ(charAt(3, 30), 0xCC);
}

TEST_F(PlayerScreenTest, OrderJumpSetsTheWholePosition) {
    startWithOrders(6);
    press(kF5);
    playUntilRow(5);
    press(kRight);
    EXPECT_EQ(replay().playOrder, 1);
    EXPECT_EQ(replay().pattern, song().patterns[1].get());
    EXPECT_EQ(replay().cellIndex, 1);
    EXPECT_EQ(replay().playRow, 0);
    EXPECT_EQ(text(13, 6, 3), "001");
    press(kRight);
    press(kRight); // entry 3 is empty: nothing
    EXPECT_EQ(replay().playOrder, 2);
    press(kLeft);
    EXPECT_EQ(replay().playOrder, 1);

    press(kF8);
    press(kLeft); // stopped: nothing moves
    EXPECT_EQ(replay().playOrder, 1);
    EXPECT_FALSE(replay().playing);
    EXPECT_EQ(app_.screenId, kScreenPlayer);
}

TEST_F(PlayerScreenTest, OrderJumpWhileTicksRunOnAnotherThread) {
    startWithOrders(1);
    press(kF5);
    std::atomic<bool> done = false;
    std::thread ticks([&] {
        while (!done) {
            machine_.interrupts().fireTick();
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 200; ++i) {
        press(i % 3 == 2 ? kLeft : kRight);
        pc::InterruptsOff lock(machine_);
        const ReplayState& r = replay();
        ASSERT_TRUE(r.playing);
        // Every tick and every look sees a position that belongs together.
        ASSERT_EQ(r.pattern, song().patterns[song().orderList[r.playOrder]].get()) << i;
        ASSERT_EQ(r.cellIndex, 1 + 18 * r.playRow) << i;
    }
    done = true;
    ticks.join();
}

} // namespace
} // namespace marvolt
