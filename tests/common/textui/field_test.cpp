// Fields of a field table: shown text, typed digits, clamping.
#include "common/textui/field.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace marvolt {
namespace {

TEST(FieldDigits, TypedDigitReplacesItsPlaceAndIsClamped) {
    struct Case {
        int value, digits, position, digit, largest, expected;
    };
    const Case cases[] = {
        {45, 2, 1, 9, 63, 63}, // 95 clamped
        {12, 2, 2, 7, 15, 15}, // 17 clamped
        {12, 2, 1, 0, 15, 2},
        {5, 2, 1, 1, 63, 15}, // a one-digit value counts as "05"
        {0, 1, 1, 5, 1, 1},   // a flag: any digit above 0 sets it
        {3, 1, 1, 0, 7, 0},
        {7, 1, 2, 4, 7, 7}, // a place the value does not have changes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueWithDigit(c.value, c.digits, c.position, c.digit, c.largest), c.expected)
            << c.value << " digit " << c.digit << " at " << c.position;
}

TEST(FieldDigits, EditSetsOnlyForDigitKeysOnEditableFields) {
    int stored = 12;
    Field field{.digits = 2, .largest = 15};
    field.get = [&] { return stored; };
    EXPECT_FALSE(editField(field, 1, Key::character('1'))); // no set: only shown
    field.set = [&](int v) { stored = v; };
    EXPECT_FALSE(editField(field, 1, Key::character('a')));
    EXPECT_FALSE(editField(field, 1, Key::extended('3')));
    EXPECT_EQ(stored, 12);
    EXPECT_EQ(editField(field, 2, Key::character('4')), 14);
    EXPECT_EQ(stored, 14);
}

TEST(FieldDrawing, NumbersTextsAndClearing) {
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    TextScreen screen(machine);
    auto rowText = [&](int col, int row, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(machine.text().charAt(col - 1 + i, row - 1));
        return s;
    };
    const Field padded{.col = 5, .row = 3, .digits = 3, .fg = 12, .bg = 0, .get = [] { return 7; }};
    drawField(screen, padded);
    EXPECT_EQ(rowText(5, 3, 3), "007");
    EXPECT_EQ(machine.text().attrAt(4, 2), 12);

    Field shown{.col = 5, .row = 4, .width = 6, .get = [] { return 1; }};
    shown.show = [](int v) { return Text(v ? "AM" : "FM"); };
    drawField(screen, shown);
    EXPECT_EQ(rowText(5, 4, 2), "AM");
    const uint8_t pastTheWidth = machine.text().charAt(10, 3);
    clearField(screen, shown, 0, 0);
    EXPECT_EQ(rowText(5, 4, 6), "      ");
    EXPECT_EQ(machine.text().attrAt(4, 3), 0);
    EXPECT_EQ(machine.text().charAt(10, 3), pastTheWidth);

    const Field text{.col = 1, .row = 5, .text = [] { return Text("name"); }};
    EXPECT_EQ(shownText(text), "name");
}

} // namespace
} // namespace marvolt
