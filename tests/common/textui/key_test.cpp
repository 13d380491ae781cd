// Keys read from the BIOS buffer: plain characters and the two codes of an extended key.
#include "common/textui/key.h"

#include <gtest/gtest.h>

#include <utility>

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

// A named key stands for what readKey gives for it: a plain key's scan code is not read.
TEST(KeyReading, NamedKeysCompareAsTheyAreRead) {
    pc::Machine machine;
    for (const pc::BiosKey named : {keys::kEnter, keys::kCtrlO, keys::kUp, keys::kAltD}) {
        machine.keys().push(named);
        EXPECT_EQ(readKey(machine), Key(named)) << int{named.ch} << ' ' << int{named.scan};
    }
    EXPECT_EQ(Key(keys::kEnter), Key::character(0x0D));
    EXPECT_EQ(Key(keys::kUp), Key::extended(0x48));
}

TEST(KeyUpper, FoldsOnlyAsciiLettersOfPlainKeys) {
    const std::pair<Key, Key> cases[] = {
        {Key::character('a'), Key::character('A')},
        {Key::character('z'), Key::character('Z')},
        {Key::character('Q'), Key::character('Q')},
        {Key::character('`'), Key::character('`')},   // just below 'a'
        {Key::character('{'), Key::character('{')},   // just above 'z'
        {Key::character(0x84), Key::character(0x84)}, // CP437 a-umlaut: no locale folding
        {Key::character('1'), Key::character('1')},
        {Key::extended('a'), Key::extended('a')}, // a scan code, not a letter
    };
    for (const auto& [key, upper] : cases)
        EXPECT_EQ(key.upper(), upper) << int{key.ch()} << ' ' << int{key.scan()};
}

} // namespace
} // namespace marvolt
