// The order list section: digit entry, end marks, Ins/Del on a full list, the song length and the
// cursor's scrolling.
#include "tracker/screens/order_list_editing.h"

#include <gtest/gtest.h>

#include <random>

namespace marvolt {
namespace {

// An entry is read as two decimal digits and the typed one replaces the tens or the ones: 12 with
// 9 in column 2 gives 19, 5 with 3 in column 1 gives 35. The empty entry counts as 00, so a 4 in
// column 2 stores 4.
TEST(OrderListEditingTest, DigitsReplaceOneDigitAndAreCappedAt63) {
    struct Case {
        uint8_t entry;
        uint8_t column;
        int digit;
        uint8_t stored;
    };
    const Case cases[] = {
        {kEmpty, 1, 7, 63}, // 70
        {63, 2, 5, 63},     // 65
        {12, 2, 9, 19},     {5, 1, 3, 35},  {kEmpty, 2, 4, 4},
        {40, 1, 0, 0},      {200, 2, 4, 4}, // three digits read like the empty entry
    };
    for (const Case& c : cases) {
        Song song;
        song.orderList[9] = c.entry;
        OrderListPlace place{c.column, 10, 0};
        typeOrderDigit(song, 9, place, c.digit);
        EXPECT_EQ(song.orderList[9], c.stored) << int{c.entry} << " " << c.digit;
        // Column 1 steps on to the ones, column 2 has nowhere further to go, so both end here.
        EXPECT_EQ(place.column, 2);
        EXPECT_TRUE(song.modified);
    }
}

TEST(OrderListEditingTest, SevenFiveDashOnAnEmptyEntry) {
    Song song;
    OrderListPlace place;
    // The default place is on the tens: 7 makes 70 and is capped. On the ones it would have stored
    // 7.
    typeOrderDigit(song, 0, place, 7);
    EXPECT_EQ(song.orderList[0], 63);
    EXPECT_EQ(place.column, 2);
    typeOrderDigit(song, 0, place, 5);
    EXPECT_EQ(song.orderList[0], 63);
    // Entry 1 is still empty, so the song ends with entry 0.
    EXPECT_EQ(song.lastOrder, 0);
    clearOrderEntry(song, 0, place);
    EXPECT_EQ(song.orderList[0], kEmpty);
    EXPECT_EQ(orderEntryField(song.orderList, 0, 1), (TextSpan{6, 19, "--", 11, 2}));
}

TEST(OrderListEditingTest, InsertAndDeleteKeepEntry255) {
    Song song;
    song.orderList[0] = 1;
    song.orderList[1] = 2;
    insertOrderEntry(song, 0);
    EXPECT_EQ((std::vector<uint8_t>(song.orderList.begin(), song.orderList.begin() + 4)),
              (std::vector<uint8_t>{kEmpty, 1, 2, kEmpty}));
    // The new blank at entry 0 ends the song there, although 1 and 2 still follow it.
    EXPECT_EQ(song.lastOrder, 0);
    deleteOrderEntry(song, 0);
    EXPECT_EQ((std::vector<uint8_t>(song.orderList.begin(), song.orderList.begin() + 3)),
              (std::vector<uint8_t>{1, 2, kEmpty}));
    EXPECT_EQ(song.orderList[254], kEmpty);
    EXPECT_EQ(song.lastOrder, 1);

    Song full;
    for (int i = 0; i < 255; ++i)
        full.orderList[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 64);
    // A value outside the 0..254 range that Ins and Del shift; it has to survive every step below.
    full.orderList[255] = 7;
    insertOrderEntry(full, 0); // entry 254 is lost
    EXPECT_EQ(full.orderList[0], kEmpty);
    EXPECT_EQ(full.orderList[1], 0);
    // The value that stood in entry 253, 61, has moved up by one.
    EXPECT_EQ(full.orderList[254], 253 % 64);
    EXPECT_EQ(full.orderList[255], 7);
    // Nothing lies between entry 254 and the end of the range, so this insert only blanks the
    // entry.
    insertOrderEntry(full, 254);
    EXPECT_EQ(full.orderList[254], kEmpty);
    EXPECT_EQ(full.orderList[255], 7);
    // The 7 in entry 255 must not be pulled down into the gap.
    deleteOrderEntry(full, 254);
    EXPECT_EQ(full.orderList[254], kEmpty);
    EXPECT_EQ(full.orderList[255], 7);
    deleteOrderEntry(full, 0);
    EXPECT_EQ(full.orderList[0], 0);
    // The blank from entry 254 has moved down by one with the rest.
    EXPECT_EQ(full.orderList[253], kEmpty);
    EXPECT_TRUE(full.modified);
}

// The last order is the entry before the first empty one, and 0 when the list begins with an empty
// one. Entries behind the first gap don't count: 3, 4, empty, 5 gives 1.
TEST(OrderListEditingTest, LastOrder) {
    const auto listOf = [](std::initializer_list<uint8_t> head) {
        OrderList list = Song::filledOrderList();
        std::copy(head.begin(), head.end(), list.begin());
        return list;
    };
    EXPECT_EQ(computeLastOrder(listOf({0, 1})), 1);
    EXPECT_EQ(computeLastOrder(listOf({0})), 0);
    EXPECT_EQ(computeLastOrder(listOf({})), 0);
    EXPECT_EQ(computeLastOrder(listOf({kEmpty, 3, 4})), 0);
    EXPECT_EQ(computeLastOrder(listOf({3, 4, kEmpty, 5})), 1);
    // Value-initialised to zeros, so each entry holds pattern 0 and no end mark is found.
    OrderList full{};
    EXPECT_EQ(computeLastOrder(full), 254); // no empty entry at all
    full[255] = kEmpty;
    EXPECT_EQ(computeLastOrder(full), 254);
    full[254] = kEmpty;
    EXPECT_EQ(computeLastOrder(full), 253);
}

// The moves return whether the window scrolled, not whether the cursor moved. The window shows 27
// lines, and the index is always top + screenRow - 1.
TEST(OrderListEditingTest, CursorMovesAtTheEdges) {
    uint8_t index = 250;
    OrderListPlace place{1, 27, 224};
    EXPECT_TRUE(orderPageDown(index, place));
    EXPECT_EQ(index, 254);
    EXPECT_EQ(place.screenRow, 27);
    EXPECT_EQ(place.top, 228);
    EXPECT_FALSE(orderCursorDown(index, place));
    EXPECT_EQ(index, 254);

    index = 26;
    place = {1, 27, 0};
    EXPECT_TRUE(orderCursorDown(index, place)); // scrolls one line
    EXPECT_EQ(place.top, 1);
    EXPECT_FALSE(orderCursorUp(index, place)); // back up inside the window
    EXPECT_EQ(place.screenRow, 26);

    index = 20;
    place = {1, 3, 18};
    // A page is 16 entries: the cursor first climbs the two lines to the top of the window, then
    // the window scrolls the other 14, from 18 to 4.
    orderPageUp(index, place);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(place.screenRow, 1);
    EXPECT_EQ(place.top, 4);
    // Only 4 entries are left above, so the page stops at 0.
    orderPageUp(index, place);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(place.top, 0);
    EXPECT_FALSE(orderCursorUp(index, place));
    EXPECT_EQ(index, 0);

    orderColumnRight(place);
    orderColumnRight(place);
    EXPECT_EQ(place.column, 2);
    orderColumnLeft(place);
    orderColumnLeft(place);
    EXPECT_EQ(place.column, 1);
}

// Any walk of the four moves keeps the cursor inside 0..254, the row inside 1..27 and the top
// where the window shows the cursor.
TEST(OrderListEditingTest, RandomWalksKeepTheWindowOnTheCursor) {
    // The fixed seed makes a failing walk repeatable, since the standard defines this generator's
    // output.
    std::mt19937 random(7);
    uint8_t index = 0;
    OrderListPlace place;
    for (int step = 0; step < 20000; ++step) {
        switch (random() % 4) {
        case 0: orderCursorDown(index, place); break;
        case 1: orderCursorUp(index, place); break;
        case 2: orderPageDown(index, place); break;
        default: orderPageUp(index, place); break;
        }
        // The index is unsigned, so a step above entry 0 would wrap to 255 and be caught here too.
        ASSERT_LE(index, 254);
        ASSERT_GE(place.screenRow, 1);
        ASSERT_LE(place.screenRow, 27);
        ASSERT_EQ(place.top, index - place.screenRow + 1);
        // 228 + 27 - 1 is 254: a higher top would bring entry 255 into view.
        ASSERT_LE(place.top, 228);
    }
}

// Patterns are numbered 0..63, so 64 is the first value refused; entry 5 still holds the fill
// value of a new song.
TEST(OrderListEditingTest, GOpensOnlyAPatternNumber) {
    Song song;
    song.orderList[3] = 17;
    song.orderList[4] = 64;
    EXPECT_EQ(patternUnderOrderCursor(song, 3), std::optional<uint8_t>(17));
    EXPECT_EQ(patternUnderOrderCursor(song, 4), std::nullopt);
    EXPECT_EQ(patternUnderOrderCursor(song, 5), std::nullopt);
}

TEST(OrderListEditingTest, ListLines) {
    OrderList list = Song::filledOrderList();
    list[228] = 7;
    list[229] = 99;
    list[230] = 200;
    const TextSpans lines = orderListLines(list, 228);
    // Two spans for each of the 27 lines, the entry number at even places and its field at odd
    // ones.
    ASSERT_EQ(lines.size(), 54u);
    EXPECT_EQ(lines[0], (TextSpan{2, 19, "228", 15, 0}));
    EXPECT_EQ(lines[1], (TextSpan{6, 19, "07", 12, 2}));
    // A number above 63 is still shown as long as it has two digits; 200 has three and is drawn
    // like the empty entry.
    EXPECT_EQ(lines[3].text, "99");
    EXPECT_EQ(lines[5].text, "--");
    EXPECT_EQ(lines[52], (TextSpan{2, 45, "254", 15, 0}));
}

} // namespace
} // namespace marvolt
