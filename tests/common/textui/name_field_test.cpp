// The name entry field: its key rules, and the field on the screen.
#include "common/textui/name_field.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace marvolt {
namespace {

using namespace pc::keys;

TEST(NameEntryKeys, TypingBackspaceAndIgnoredKeys) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        Text text;
        int position;
    };
    auto typed = [](const std::string& s) {
        std::vector<Key> keys;
        for (char c : s) keys.push_back(Key::character(static_cast<uint8_t>(c)));
        return keys;
    };
    std::vector<Key> pastTheEnd = typed("abcdefghij");
    std::vector<Key> fullThenBack = typed("ABCDEFGH");
    fullThenBack.push_back(kBackspace);
    std::vector<Key> backAtStart = typed("A");
    backAtStart.insert(backAtStart.end(), {kBackspace, kBackspace});
    const Case cases[] = {
        {"letters go upper case, digits stay", typed("ab1z"), "AB1Z    ", 5},
        {"the last character is overwritten", pastTheEnd, "ABCDEFGJ", 8},
        {"backspace from the last position leaves it", fullThenBack, "ABCDEF H", 7},
        {"backspace at 1 blanks the first character", backAtStart, "        ", 1},
        {"others ignored",
         {Key::character(' '), Key::character('.'), Key::character(0xE4), kLeft, kAltA},
         "        ",
         1},
    };
    for (const Case& c : cases) {
        NameEntry entry = emptyNameEntry(8);
        for (Key k : c.keys) EXPECT_NE(applyNameKey(entry, k), NameKey::Confirmed) << c.name;
        EXPECT_EQ(entry.text, c.text) << c.name;
        EXPECT_EQ(entry.position, c.position) << c.name;
    }
}

TEST(NameEntryKeys, EnterConfirmsAndEscCancels) {
    NameEntry entry = emptyNameEntry(8);
    EXPECT_EQ(applyNameKey(entry, kEnter), NameKey::Confirmed);
    EXPECT_EQ(applyNameKey(entry, kEsc), NameKey::Cancelled);
    EXPECT_EQ(applyNameKey(entry, Key::extended(0x01)), NameKey::Ignored);
}

TEST(NameEntryKeys, FileNameEndsAtTheFirstBlank) {
    EXPECT_EQ(nameUpToBlank("SONG    "), "SONG");
    EXPECT_EQ(nameUpToBlank("AB CD   "), "AB");
    EXPECT_EQ(nameUpToBlank("ABCDEFGH"), "ABCDEFGH");
    EXPECT_EQ(nameUpToBlank("        "), "");
}

class NameFieldOnScreen : public ::testing::Test {
  protected:
    NameFieldOnScreen() { machine_.video().setMode(pc::TextMode::Cols80Rows50); }
    void type(const std::string& s) {
        for (char c : s) machine_.keys().push(pc::BiosKey{static_cast<uint8_t>(c), 0});
    }
    pc::Machine machine_;
    TextScreen screen_{machine_};
    const NameField field_{.col = 26, .row = 23};
};

TEST_F(NameFieldOnScreen, DrawsTheFieldMovesTheCursorAndGivesTheText) {
    type("song");
    machine_.keys().push(kUp); // an arrow: ignored, both codes taken
    type("\r");
    const std::optional<Text> name = enterName(screen_, field_);
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "SONG    ");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(machine_.text().charAt(25 + i, 22), static_cast<uint8_t>((*name)[i]));
        EXPECT_EQ(machine_.text().attrAt(25 + i, 22), 15);
    }
    EXPECT_EQ(machine_.video().cursor().col, 29); // column 25 + position 5, 0-based
    EXPECT_EQ(machine_.video().cursor().row, 22);
}

TEST_F(NameFieldOnScreen, EscGivesNothing) {
    type("ab\x1b");
    EXPECT_FALSE(enterName(screen_, field_));
    EXPECT_FALSE(machine_.keyPressed());
}

} // namespace
} // namespace marvolt
