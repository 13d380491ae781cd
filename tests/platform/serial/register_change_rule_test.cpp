// Which writes a board needs: a repeated value is skipped, except where the write itself is the
// event.
#include "platform/serial/register_change_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

struct RepeatCase {
    uint8_t bank, reg;
    bool repeatGoes;
    std::string what;
};

TEST(RegisterChangeRuleTest, ARepeatedValueGoesOnlyToKeyRhythmTimerAndTestRegisters) {
    const RepeatCase cases[] = {
        {0, 0xB0, true, "key-on of channel 0"},
        {0, 0xB8, true, "key-on of channel 8"},
        {1, 0xB4, true, "key-on in bank 1"},
        {0, 0xBD, true, "rhythm keys"},
        {0, 0x01, true, "test register"},
        {0, 0x02, true, "timer 1 count"},
        {0, 0x04, true, "timer control"},
        {1, 0x04, false, "four-operator joins"},
        {1, 0x05, false, "OPL3 mode"},
        {0, 0xB9, false, "past the key registers"},
        {0, 0xA0, false, "frequency"},
        {0, 0x40, false, "level"},
        {1, 0xBD, false, "bank 1 has no rhythm"},
        {0, 0xC8, false, "feedback"},
    };
    for (const RepeatCase& c : cases) {
        RegisterChanges changes;
        EXPECT_TRUE(changes.needed(c.bank, c.reg, 0x21)) << c.what;
        EXPECT_EQ(changes.needed(c.bank, c.reg, 0x21), c.repeatGoes) << c.what;
        EXPECT_TRUE(changes.needed(c.bank, c.reg, 0x22)) << c.what;
    }
}

TEST(RegisterChangeRuleTest, StartsFromTheImageItIsGivenAndKeepsTheBanksApart) {
    RegisterImage image{};
    image[0x040] = 0x3F;
    RegisterChanges changes(image);
    EXPECT_FALSE(changes.needed(0, 0x40, 0x3F));
    EXPECT_TRUE(changes.needed(1, 0x40, 0x3F));
    EXPECT_FALSE(changes.needed(0, 0x60, 0x00)); // as a reset chip holds it
    EXPECT_EQ(changes.image()[0x140], 0x3F);
}

} // namespace
} // namespace pc
