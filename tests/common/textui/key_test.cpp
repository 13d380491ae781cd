// Keys read from the BIOS buffer: plain characters and the two codes of an extended key.
#include "common/textui/key.h"

#include <gtest/gtest.h>

#include "platform/machine.h"

namespace marvolt {
namespace {

TEST(KeyReading, ExtendedKeysReadBothCodesAndPlainOnesOne) {
    pc::Machine machine;
    machine.keys().push(pc::BiosKey{0, 0x3B});
    machine.keys().push(pc::BiosKey{'a', 0x1E});
    machine.keys().push(pc::BiosKey{0x1B, 0x01});

    EXPECT_EQ(readKey(machine), Key::extended(0x3B));
    const std::optional<Key> a = pollKey(machine);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, Key::character('a'));
    EXPECT_FALSE(a->isExtended());
    EXPECT_EQ(a->scan(), 0);
    EXPECT_EQ(readKey(machine).ch(), 0x1B);
    EXPECT_FALSE(pollKey(machine).has_value());
}

TEST(KeyReading, ExtendedAndPlainKeysNeverCompareEqual) {
    EXPECT_NE(Key::extended(0x48), Key::character(0x48));
    EXPECT_TRUE(Key::extended(0x48).isExtended());
    EXPECT_EQ(Key::extended(0x48).scan(), 0x48);
    EXPECT_EQ(Key::extended(0x48).ch(), 0);
}

} // namespace
} // namespace marvolt
