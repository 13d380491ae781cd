// Effects that move the replay: speed change, jump to order and pattern break.
#include "tests/tracker/sound/effect_harness.h"

namespace marvolt {
namespace {

using EffectsOrderTest = testing::EffectTest;

// Checks where the replay stands after commands that change its speed or position. Each test lays
// out patterns and order list, starts song or pattern play, runs a few ticks and then compares
// order, pattern, row and cell index. These move together: after a jump or break the cell index is
// 1-based and equals playRow * kTracks + 1. Commands are numbered from A = 1; K is used here only
// to leave a parameter behind.
constexpr uint8_t A = 1, B = 2, K = 11, P = 16;

// With note, instrument and volume empty, the row does nothing but run its command.
Cell command(uint8_t effect, uint8_t param) {
    return {kEmpty, kEmpty, kEmpty, effect, param};
}

TEST_F(EffectsOrderTest, SpeedChangeTakesEffectFromTheNextRow) {
    struct Case {
        const char* name;
        uint8_t param;
        std::vector<int> rowTicks; // within ticks 1..13
    };
    const Case cases[] = {
        {"A06", 0x06, {1, 7, 13}},
        {"A00: a row on every tick", 0x00, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        // The run starts at speed 64, so without the command only tick 1 of the 13 would read a
        // row. A06 gives 1, 1 + 6 = 7 and 13.
        start({command(A, c.param)});
        std::vector<int> rows;
        for (int tick = 1; tick <= 13; ++tick) {
            machine_.advanceTicks(1);
            if (replay().rowTick) rows.push_back(tick);
        }
        EXPECT_EQ(rows, c.rowTicks) << c.name;
        // Speed 0 is stored as it is, not raised to 1.
        EXPECT_EQ(replay().speed, c.param) << c.name;
    }
}

TEST_F(EffectsOrderTest, JumpUsesTheParameterOrZeroForB00) {
    for (int order = 0; order < 5; ++order)
        song().orderList[static_cast<size_t>(order)] = static_cast<uint8_t>(order);
    // start() clears only Pattern 0, so this cell survives it.
    cell(3, kTrack, 0) = command(B, 0x00);
    start({command(B, 0x03)}, 2);
    ticks(1);
    EXPECT_EQ(replay().playOrder, 3);
    EXPECT_EQ(replay().pattern, &song().pattern(3));
    EXPECT_EQ(replay().cellIndex, 1);
    EXPECT_EQ(replay().playRow, 0);
    // At speed 2 the next row falls on tick 3.
    ticks(2); // row 0 of Pattern 3: B00
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(ts().param, 0x03); // the parameter is remembered, zeroParam chose order 0
}

TEST_F(EffectsOrderTest, JumpFromPatternPlayFollowsTheOrderList) {
    song().orderList[5] = 5;
    cell(7, kTrack, 0) = command(B, 0x00);
    cell(0, kTrack, 0) = command(B, 0x05);
    // Pattern play bypasses start(), so the test sets the speed itself, and a counter of 1 makes
    // the next tick read a row.
    song().settings.initialSpeed = 2;
    replay().speedCounter = 1;
    replay_.playPattern(7);
    ticks(1);
    // The jump switches from repeating one pattern to the order list, so B00 in Pattern 7 lands on
    // order 0 and its Pattern 0, whose B05 then leads on to order 5.
    EXPECT_TRUE(replay().followOrder);
    EXPECT_EQ(replay().pattern, &song().pattern(0));
    ticks(2);
    EXPECT_EQ(replay().playOrder, 5);
    EXPECT_EQ(replay().pattern, &song().pattern(5));
}

TEST_F(EffectsOrderTest, JumpToAnEntryWithoutPatternRestartsTheOldPattern) {
    start({command(B, 0x09)});
    ticks(1);
    // The order moves to 9 although nothing is listed there; the pattern stays and begins again at
    // its first cell.
    EXPECT_EQ(replay().playOrder, 9);
    EXPECT_EQ(replay().pattern, &song().pattern(0));
    EXPECT_EQ(replay().cellIndex, 1);
}

struct BreakCase {
    const char* name;
    std::vector<uint8_t> orderList;
    std::vector<Cell> rows;
    int ticks;
    bool playing;
    uint8_t playOrder;
    int pattern;
    uint8_t playRow;
};

TEST_F(EffectsOrderTest, PatternBreak) {
    // The parameter is a plain binary row number: 20h is row 32. With 3Fh the row already advanced
    // to, 1, is kept. Before an empty entry the order still moves to 1, but play ends in the old
    // pattern.
    const BreakCase cases[] = {
        {"P20 to row 32 of the next order", {0, 1}, {command(P, 0x20)}, 1, true, 1, 1, 32},
        {"P before an empty entry stops", {0}, {command(P, 0x00)}, 1, false, 1, 0, 0},
        {"P3F keeps the row", {0, 1}, {command(P, 0x3F)}, 1, true, 1, 1, 1},
        {"PFF counts as row 0", {0, 1}, {command(P, 0xFF)}, 1, true, 1, 1, 0},
        // Row 1's P00 after row 0 left parameter 20h: zeroParam makes it row 0.
        {"P00 after another parameter",
         {0, 1},
         {command(K, 0x20), command(P, 0x00)},
         3,
         true,
         1,
         1,
         0},
    };
    for (const BreakCase& c : cases) {
        // Refilled for each case, since the second one needs entry 1 empty after the first put
        // Pattern 1 there.
        song().orderList = Song::filledOrderList();
        std::copy(c.orderList.begin(), c.orderList.end(), song().orderList.begin());
        start(c.rows, 2);
        ticks(c.ticks);
        EXPECT_EQ(replay().playing, c.playing) << c.name;
        EXPECT_EQ(replay().playOrder, c.playOrder) << c.name;
        EXPECT_EQ(replay().pattern, &song().pattern(c.pattern)) << c.name;
        EXPECT_EQ(replay().playRow, c.playRow) << c.name;
        EXPECT_EQ(replay().cellIndex, c.playRow * kTracks + 1) << c.name;
    }
}

TEST_F(EffectsOrderTest, BreakInPatternPlayTakesTheCurrentOrderEntry) {
    song().orderList[0] = 4;
    cell(9, kTrack, 0) = command(P, 0x10);
    replay().speedCounter = 1;
    replay_.playPattern(9);
    ticks(1);
    // In pattern play a break does not step the order: entry 0 itself is used, giving Pattern 4 at
    // row 10h = 16, and the order list is still not followed.
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(replay().pattern, &song().pattern(4));
    EXPECT_EQ(replay().playRow, 16);
    EXPECT_FALSE(replay().followOrder);
}

TEST_F(EffectsOrderTest, BreakDoesNothingAtOrderFEh) {
    cell(9, kTrack, 0) = command(P, 0x10);
    replay().speedCounter = 1;
    replay_.playPattern(9);
    // Set after playPattern and before the tick, so the break on row 0 meets this order.
    replay().playOrder = 0xFE;
    ticks(1);
    EXPECT_EQ(replay().pattern, &song().pattern(9));
    // Just the normal step to the next row, not row 16.
    EXPECT_EQ(replay().playRow, 1);
    EXPECT_TRUE(replay().playing);
}

} // namespace
} // namespace marvolt
