// One-key questions, the message box and the cursor they leave.
#include "common/textui/question.h"

#include <gtest/gtest.h>

#include "common/textui/message_box.h"
#include "platform/machine.h"

namespace marvolt {
namespace {

using namespace pc::keys;

class QuestionTest : public ::testing::Test {
  protected:
    QuestionTest() { machine_.video().setMode(pc::TextMode::Cols80Rows50); }
    void push(uint8_t ch, uint8_t scan = 0) { machine_.keys().push(pc::BiosKey{ch, scan}); }
    pc::Machine machine_;
    TextScreen screen_{machine_};
};

TEST_F(QuestionTest, AskWritesTheLinePlacesTheCursorAndTakesOneKey) {
    const Question q{.col = 31, .row = 32, .text = "Go? y/n ", .cursorCol = 55, .cursorRow = 32};
    push(0, 0x48); // an extended key is one answer, both codes consumed
    push('y');
    const Box box{.left = 30, .top = 30, .right = 60, .bottom = 34, .title = "T", .shadow = true};
    EXPECT_EQ(ask(screen_, box, q), kUp);
    EXPECT_EQ(machine_.text().charAt(30, 31), 'G');
    EXPECT_EQ(machine_.text().attrAt(30, 31), 15 + 16);
    EXPECT_EQ(machine_.text().charAt(29, 29), 0xDA); // the box came first
    EXPECT_EQ(machine_.video().cursor().col, 54);
    EXPECT_EQ(machine_.video().cursor().row, 31);
    EXPECT_TRUE(isYes(ask(screen_, q)));
}

TEST_F(QuestionTest, YesAndNoKeys) {
    EXPECT_TRUE(isYes(Key::character('Y')));
    EXPECT_TRUE(isYes(Key::character('y')));
    EXPECT_FALSE(isYes(Key::character('Z')));
    EXPECT_FALSE(isYes(Key::extended('y')));
    EXPECT_TRUE(isNo(Key::character('n')));
    EXPECT_TRUE(isNo(Key::character('N')));
    EXPECT_FALSE(isNo(Key::extended('N')));
}

TEST_F(QuestionTest, MessageBoxWaitsForEnter) {
    push('a');
    push(0x1B);
    push(0, 0x1C);
    push('\r');
    push('b');
    const MessageBox message{
        .box = {.left = 10, .top = 10, .right = 70, .bottom = 20, .title = "MESSAGE"},
        .textRow = 13,
        .text = "New bank created",
        .fg = 13};
    showMessage(screen_, message);
    EXPECT_EQ(readKey(machine_), Key::character('b')); // only the keys up to Enter were taken
    EXPECT_EQ(machine_.text().charAt(32, 12), 'N');    // centred: column 33
    EXPECT_EQ(machine_.text().attrAt(32, 12), 13 + 16);
}

} // namespace
} // namespace marvolt
