// The text toolkit's drawing rules and number texts.
#include "common/textui/text_screen.h"

#include "tests/support/machine_fixture.h"

namespace marvolt {
namespace {

using TextScreenTest = testing::FreshMachineTest;

TEST_F(TextScreenTest, CellsAreOneBasedAndBelowOneIgnored) {
    screen_.putCell(1, 1, 'a', 0x1F);
    screen_.putCell(80, 50, 'z', 0x2E);
    screen_.setCellAttr(2, 1, 0x4C);
    EXPECT_EQ(machine_.text().charAt(0, 0), 'a');
    EXPECT_EQ(machine_.text().attrAt(0, 0), 0x1F);
    EXPECT_EQ(machine_.text().charAt(79, 49), 'z');
    EXPECT_EQ(machine_.text().attrAt(1, 0), 0x4C);
    EXPECT_EQ(machine_.text().charAt(1, 0), 0x20); // only the attribute changed

    machine_.text().clear();
    const uint32_t before = machine_.text().generation();
    screen_.putCell(0, 5, 'x', 0x1F);
    screen_.putCell(5, 0, 'x', 0x1F);
    screen_.setCellAttr(0, 1, 0x1F);
    EXPECT_EQ(machine_.text().generation(), before);
}

TEST_F(TextScreenTest, WriteAtWrapsToTheNextRowAndNeverPastThePage) {
    screen_.writeAt(79, 1, "abcd", 15, 1);
    EXPECT_EQ(textAt(79, 1, 2), "ab");
    EXPECT_EQ(textAt(1, 2, 2), "cd");
    EXPECT_EQ(attrAt(1, 2), 15 + 16 * 1);

    screen_.writeAt(79, 50, "wxyz", 15, 1); // the last two characters fall off the page
    EXPECT_EQ(textAt(79, 50, 2), "wx");
    EXPECT_EQ(machine_.text().peek(8000), 0x20); // beyond the 80x50 page nothing was stored

    const uint8_t before = charAt(1, 1);
    screen_.writeAt(1, 1, "", 15, 1);
    EXPECT_EQ(charAt(1, 1), before);
}

TEST_F(TextScreenTest, WriteCenteredStartColumns) {
    struct Case {
        int length;
        int startColumn;
    };
    for (Case c : {Case{14, 34}, Case{13, 34}, Case{80, 1}, Case{1, 40}}) {
        machine_.text().clear();
        screen_.writeCentered(5, std::string(static_cast<size_t>(c.length), 'x'), 15, 0);
        EXPECT_EQ(charAt(c.startColumn, 5), 'x') << c.length;
        if (c.startColumn > 1) {
            EXPECT_NE(charAt(c.startColumn - 1, 5), 'x') << c.length;
        }
    }
}

TEST_F(TextScreenTest, SaveSongBoxTitleAndShadow) {
    screen_.drawBox(Box{.left = 10,
                        .top = 20,
                        .right = 67,
                        .bottom = 30,
                        .style = 1,
                        .title = "Save song ???",
                        .titleFg = 15,
                        .frameFg = 0,
                        .bg = 1,
                        .shadow = true});
    EXPECT_EQ(textAt(32, 20, 13), "Save song ???");
    EXPECT_EQ(attrAt(32, 20), 15 + 16);
    EXPECT_EQ(charAt(10, 20), 0xDA);
    EXPECT_EQ(charAt(67, 20), 0xBF);
    EXPECT_EQ(charAt(10, 30), 0xC0);
    EXPECT_EQ(charAt(67, 30), 0xD9);
    EXPECT_EQ(charAt(11, 21), 0x20);
    EXPECT_EQ(attrAt(11, 21), 0 + 16);
    for (int row = 21; row <= 31; ++row) EXPECT_EQ(attrAt(68, row), 0x01) << row;
    for (int col = 11; col <= 68; ++col) EXPECT_EQ(attrAt(col, 31), 0x01) << col;
    EXPECT_NE(attrAt(68, 20), 0x01);
    EXPECT_NE(attrAt(10, 31), 0x01);
}

TEST_F(TextScreenTest, BoxStylesAndTheShadowRule) {
    struct Case {
        int style;
        uint8_t corner, edge, fill;
        bool shadowed;
    };
    for (Case c : {Case{1, 0xDA, 0xB3, 0x20, true}, Case{2, 0xC9, 0xBA, 0xB0, false},
                   Case{3, 0xDB, 0xDB, 0xDB, true}}) {
        machine_.text().clear();
        screen_.drawBox(5, 5, 10, 8, c.style, "", 15, 0, 1, true);
        EXPECT_EQ(charAt(5, 5), c.corner) << c.style;
        EXPECT_EQ(charAt(5, 6), c.edge) << c.style;
        EXPECT_EQ(charAt(6, 6), c.fill) << c.style;
        EXPECT_EQ(attrAt(11, 6) == 0x01, c.shadowed) << c.style;
    }
}

TEST_F(TextScreenTest, TwoRowBoxHasNoInnerRowLeft) {
    screen_.drawBox(5, 5, 10, 6, 1, "", 15, 0, 1, false);
    EXPECT_EQ(charAt(5, 6), 0xC0);
    EXPECT_EQ(charAt(7, 6), 0xC4);
    EXPECT_EQ(charAt(10, 6), 0xD9);
}

TEST_F(TextScreenTest, BevelFrameCodesAndColours) {
    machine_.text().clear();
    screen_.drawBevelFrame(45, 17, 80, 34, 2, 13, 0);
    struct Case {
        int col, row;
        uint8_t ch, fg;
    };
    for (Case c : {Case{45, 17, 0xCD, 13}, Case{80, 17, 0xB7, 13}, Case{45, 34, 0xCC, 2},
                   Case{80, 34, 0xB6, 2}, Case{50, 17, 0xC6, 13}, Case{45, 20, 0xC8, 2},
                   Case{50, 34, 0xC7, 2}, Case{80, 20, 0xB5, 13}}) {
        EXPECT_EQ(charAt(c.col, c.row), c.ch) << c.col << "," << c.row;
        EXPECT_EQ(attrAt(c.col, c.row), c.fg) << c.col << "," << c.row;
    }
    EXPECT_EQ(charAt(50, 20), 0x20); // the inside is left alone
}

TEST(NumberTexts, PaddingAndHex) {
    struct Case {
        std::string got, expected;
    };
    for (const Case& c :
         {Case{padThree("7"), "007"}, Case{padThree(""), "000"}, Case{padThree("42"), "042"},
          Case{padThree("123"), "123"}, Case{padTwo("5"), "05"}, Case{padTwo("12"), "12"},
          Case{hexByte(10), "0A"}, Case{hexByte(255), "FF"}, Case{hexByte(0x3C), "3C"}})
        EXPECT_EQ(c.got, c.expected);
}

} // namespace
} // namespace marvolt
