// F5's test page on a headless machine: typing in colours, the page kept between uses, Esc.
#include <gtest/gtest.h>

#include "tests/fontedit/font_editor_run.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using TestModeTest = testing::FontEditorRun;

TEST_F(TestModeTest, TypingUsesThePensColoursAndThePageSurvivesLeaving) {
    start();
    session_.press(kF5);
    EXPECT_EQ(session_.charAt(1, 1), 0); // a fresh page: character 0 in 15 on 0
    EXPECT_EQ(session_.attrAt(80, 48), 15);
    EXPECT_EQ(session_.rowText(49).substr(0, 61),
              "Pgup/PgDn foreground 0-15  Home/End background 0-15  ESC exit");
    EXPECT_EQ(session_.attrAt(1, 49), 15 + 16);

    session_.typeText("aQ"); // not upper-cased
    session_.press(kPgUp);
    session_.press(kEnd);
    session_.press(kEnd);
    EXPECT_EQ(session_.rowText(48).substr(39, 7), "14 / 2 ");
    EXPECT_EQ(session_.attrAt(40, 48), 15);
    session_.press(key('b'));
    pressTimes(kPgDn, 3); // stops at 15
    pressTimes(kHome, 4); // stops at 0
    session_.press(key('c'));
    EXPECT_EQ(machine_.video().cursor().col, 4);
    session_.press(kEsc); // typed too, then the mode ends
    struct Cell {
        int col;
        uint8_t ch, attribute;
    };
    const Cell typed[] = {{1, 'a', 15}, {2, 'Q', 15}, {3, 'b', 14 + 32}, {4, 'c', 15}, {5, 27, 15}};

    EXPECT_EQ(rowStart(1, 31), "Marvolt font editor version 0.5");
    EXPECT_EQ(session_.charAt(30, 5), 32); // the table is back
    EXPECT_EQ(session_.rowText(14).substr(10, 2), "32");
    EXPECT_EQ(machine_.video().cursor().startLine, 1);

    session_.press(kF5); // the page as it was left; the pen starts over
    for (const Cell& c : typed) {
        EXPECT_EQ(session_.charAt(c.col, 1), c.ch) << c.col;
        EXPECT_EQ(session_.attrAt(c.col, 1), c.attribute) << c.col;
    }
    session_.press(key('z'));
    EXPECT_EQ(session_.charAt(1, 1), 'z');
    EXPECT_EQ(session_.attrAt(1, 1), 15);
}

TEST_F(TestModeTest, ArrowsStopAtTheirEdgesAndTypingWrapsButStaysOnThePage) {
    start();
    session_.press(kF5);
    session_.press(kLeft);
    session_.press(kUp);
    EXPECT_EQ(machine_.video().cursor().col, 0);
    EXPECT_EQ(machine_.video().cursor().row, 0);
    pressTimes(kRight, 80);  // the arrows stop at 79
    session_.typeText("xy"); // typing reaches 80, then the next row
    EXPECT_EQ(session_.charAt(79, 1), 'x');
    EXPECT_EQ(session_.charAt(80, 1), 'y');
    EXPECT_EQ(machine_.video().cursor().col, 0);
    EXPECT_EQ(machine_.video().cursor().row, 1);

    pressTimes(kDown, 50); // the arrows stop at 48
    pressTimes(kRight, 78);
    session_.typeText("uvw");
    EXPECT_EQ(session_.charAt(79, 48), 'u');
    EXPECT_EQ(session_.charAt(80, 48), 'v');
    EXPECT_EQ(session_.charAt(1, 48), 'w'); // row 48 again, nothing below it
    EXPECT_EQ(session_.charAt(1, 49), 'P');
    EXPECT_EQ(machine_.video().cursor().row, 47);
}

} // namespace
} // namespace marvolt
