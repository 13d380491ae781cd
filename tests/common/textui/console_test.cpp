// The DOS console: writes that wrap and scroll, clearing in the current colours, line input.
#include "common/textui/console.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace marvolt {
namespace {

using namespace pc::keys;

class ConsoleTest : public ::testing::Test {
  protected:
    ConsoleTest() { machine_.video().setMode(pc::TextMode::Cols80Rows25); }

    void typeAhead(std::initializer_list<pc::BiosKey> keys) {
        for (const pc::BiosKey& k : keys) machine_.keys().push(k);
    }
    std::string row(int r, int length) {
        std::string s;
        for (int c = 0; c < length; ++c) s += static_cast<char>(machine_.text().charAt(c, r - 1));
        return s;
    }

    pc::Machine machine_;
    TextScreen screen_{machine_};
    Console console_{screen_};
};

TEST_F(ConsoleTest, WritesWrapAtTheRowEndAndScrollAtTheLastRow) {
    console_.setTextColour(14);
    console_.setTextBackground(1);
    console_.moveTo(79, 1);
    console_.write("abc");
    EXPECT_EQ(machine_.text().charAt(78, 0), 'a');
    EXPECT_EQ(machine_.text().charAt(79, 0), 'b');
    EXPECT_EQ(machine_.text().charAt(0, 1), 'c');
    EXPECT_EQ(machine_.text().attrAt(0, 1), 14 + 16);
    EXPECT_EQ(console_.col(), 2);
    EXPECT_EQ(console_.row(), 2);

    console_.moveTo(1, 24);
    console_.writeLine("last but one");
    console_.writeLine("last"); // the row ends at the bottom: everything moves up one row
    EXPECT_EQ(console_.row(), 25);
    EXPECT_EQ(console_.col(), 1);
    EXPECT_EQ(row(23, 12), "last but one");
    EXPECT_EQ(row(24, 4), "last");
    EXPECT_EQ(machine_.text().charAt(0, 0), 'c'); // row 2 became row 1
    EXPECT_EQ(row(25, 80), std::string(80, ' '));
    EXPECT_EQ(machine_.text().attrAt(0, 24), 14 + 16);

    console_.setTextBackground(2);
    console_.clearScreen();
    EXPECT_EQ(machine_.text().attrAt(40, 12), 14 + 32);
    EXPECT_EQ(machine_.text().charAt(40, 12), ' ');
    EXPECT_EQ(console_.col(), 1);
    EXPECT_EQ(console_.row(), 1);
}

TEST_F(ConsoleTest, LineInputEchoesTakesBackspaceAndEndsWithEnter) {
    typeAhead({{'a', 0},
               {0, 0x4B},
               {'b', 0},
               {0x1B, 0x01},
               kBackspace,
               {'c', 0},
               {'d', 0},
               {'e', 0},
               kEnter});
    console_.moveTo(5, 3);
    EXPECT_EQ(console_.readLine(3), "acd"); // Left and Esc ignored, "e" past the limit
    EXPECT_EQ(row(3, 9), "    acd  ");
    EXPECT_EQ(console_.row(), 4);
    EXPECT_EQ(console_.col(), 1);

    typeAhead({kBackspace, kBackspace, {'x', 0}, kBackspace, kEnter});
    console_.moveTo(1, 6);
    EXPECT_EQ(console_.readLine(10), ""); // Backspace on an empty line does nothing

    // Backspace over the start of a row takes the cell at the end of the row above.
    typeAhead({{'p', 0}, {'q', 0}, kBackspace, kBackspace, {'r', 0}, kEnter});
    console_.moveTo(80, 8);
    EXPECT_EQ(console_.readLine(5), "r");
    EXPECT_EQ(machine_.text().charAt(79, 7), 'r');
    EXPECT_EQ(machine_.text().charAt(0, 8), ' ');
}

} // namespace
} // namespace marvolt
