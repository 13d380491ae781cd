// Typing digits into the instrument panel: clamping, the register bits each field owns, the
// inverted volume and sustain level, and where the cursor goes next.
#include <gtest/gtest.h>

#include "tracker/instruments/panel_cursor.h"
#include "tracker/instruments/panel_fields.h"

namespace marvolt {
namespace {

using Role = OperatorRole;

struct DigitCase {
    const char* what;
    int field;
    Role column;
    int place;
    uint8_t Instrument::*reg; // the register image the field lives in
    uint8_t before;
    int digit;
    int shownAfter;
    uint8_t after;
    PanelCursor cursorAfter;
};

class PanelDigitTest : public ::testing::TestWithParam<DigitCase> {};

TEST_P(PanelDigitTest, StoresTheClampedValueInItsBitsOnly) {
    const DigitCase& c = GetParam();
    Instrument in{};
    in.*c.reg = c.before;
    const Instrument untouched = in;
    PanelCursor cursor{c.field, c.column, c.place};
    enterPanelDigit(in, cursor, c.digit);
    EXPECT_EQ(in.*c.reg, c.after);
    EXPECT_EQ(panelField(c.field).get(in, c.column), c.shownAfter);
    EXPECT_EQ(cursor, c.cursorAfter);
    in.*c.reg = untouched.*c.reg;
    EXPECT_EQ(in, untouched); // no other register byte changed
}

constexpr Role M = Role::Modulator, C = Role::Carrier;

INSTANTIATE_TEST_SUITE_P(
    Fields, PanelDigitTest,
    ::testing::Values(
        // 45 is stored as 63 - 45 = 18; "95" is clamped to 63, stored as 0; KSL bits stay.
        DigitCase{"volume 45, 9 at digit 1",
                  10,
                  M,
                  1,
                  &Instrument::mod40,
                  0x80 | 18,
                  9,
                  63,
                  0x80,
                  {10, M, 2}},
        DigitCase{"multiplier 12, 7 at digit 2",
                  8,
                  C,
                  2,
                  &Instrument::car20,
                  0xA0 | 12,
                  7,
                  15,
                  0xAF,
                  {8, C, 2}},
        DigitCase{"tremolo: any digit above 0 sets it",
                  4,
                  M,
                  1,
                  &Instrument::mod20,
                  0x01,
                  5,
                  1,
                  0x81,
                  {4, C, 1}},
        DigitCase{"tremolo: 0 clears it", 4, C, 1, &Instrument::car20, 0xC1, 0, 0, 0x41, {4, C, 1}},
        DigitCase{"vibrato", 5, M, 1, &Instrument::mod20, 0x00, 1, 1, 0x40, {5, C, 1}},
        DigitCase{"sustain", 6, C, 1, &Instrument::car20, 0xFF, 0, 0, 0xDF, {6, C, 1}},
        DigitCase{"key scaling", 7, M, 1, &Instrument::mod20, 0x00, 9, 1, 0x10, {7, C, 1}},
        // Sustain level 15 (bits 0) becomes "05": stored as 15 - 5 = 10 in bits 4..7.
        DigitCase{"sustain level 15, 0 at digit 1",
                  13,
                  M,
                  1,
                  &Instrument::mod80,
                  0x05,
                  0,
                  5,
                  0xA5,
                  {13, M, 2}},
        DigitCase{
            "attack 3, 1 at digit 1", 11, C, 1, &Instrument::car60, 0x3A, 1, 13, 0xDA, {11, C, 2}},
        DigitCase{"decay", 12, M, 2, &Instrument::mod60, 0x30, 9, 9, 0x39, {12, C, 1}},
        DigitCase{"release clamped", 14, M, 1, &Instrument::mod80, 0x00, 8, 15, 0x0F, {14, M, 2}},
        DigitCase{
            "level scaling clamped to 3", 9, M, 1, &Instrument::mod40, 0x15, 8, 3, 0xD5, {9, C, 1}},
        DigitCase{"feedback clamped to 7, connection kept",
                  3,
                  M,
                  1,
                  &Instrument::fbConnection,
                  0x01,
                  9,
                  7,
                  0x0F,
                  {3, C, 1}},
        DigitCase{"connection from the digit kept on place 2",
                  2,
                  M,
                  2,
                  &Instrument::fbConnection,
                  0x0E,
                  3,
                  1,
                  0x0F,
                  {2, C, 1}},
        // A waveform byte from elsewhere may be anything; the field takes the digit whole.
        DigitCase{"waveform replaces the byte",
                  15,
                  C,
                  1,
                  &Instrument::carE0,
                  0xC8,
                  6,
                  6,
                  0x06,
                  {15, C, 1}},
        DigitCase{
            "waveform clamped to 7", 15, M, 1, &Instrument::modE0, 0x02, 9, 7, 0x07, {15, C, 1}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(PanelFieldTest, VolumeAndSustainLevelAreShownInverted) {
    Instrument in{};
    EXPECT_EQ(panelField(10).get(in, M), 63); // attenuation 0 is the loudest
    EXPECT_EQ(panelField(13).get(in, C), 15);
    in.mod40 = 0xFF;
    in.car80 = 0xF0;
    EXPECT_EQ(panelField(10).get(in, M), 0);
    EXPECT_EQ(panelField(13).get(in, C), 0);
}

TEST(PanelCursorTest, MovesStopAtTheEndsAndKeepTheDigitInTheField) {
    PanelCursor cursor{8, C, 2};
    panelDown(cursor); // level scaling has one digit
    EXPECT_EQ(cursor, (PanelCursor{9, C, 1}));
    panelLeft(cursor);
    EXPECT_EQ(cursor, (PanelCursor{9, M, 1}));
    panelLeft(cursor);
    EXPECT_EQ(cursor, (PanelCursor{9, M, 1}));
    cursor = {10, C, 1};
    panelLeft(cursor); // to the modulator's last digit
    EXPECT_EQ(cursor, (PanelCursor{10, M, 2}));
    panelRight(cursor);
    EXPECT_EQ(cursor, (PanelCursor{10, C, 1}));
    panelRight(cursor);
    panelRight(cursor);
    EXPECT_EQ(cursor, (PanelCursor{10, C, 2}));
    for (int i = 0; i < 20; ++i) panelDown(cursor);
    EXPECT_EQ(cursor, (PanelCursor{15, C, 1}));
    for (int i = 0; i < 20; ++i) panelUp(cursor);
    EXPECT_EQ(cursor, (PanelCursor{2, C, 1}));
    EXPECT_EQ(panelCursorColumn(cursor), 67); // both columns of the channel's fields are one cell
    EXPECT_EQ(panelCursorColumn({8, C, 2}), 76);
}

} // namespace
} // namespace marvolt
