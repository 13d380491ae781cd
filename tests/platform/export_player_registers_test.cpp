// The register stream for other players: the C0h output bits exchanged on both banks, and the
// registers a chip does not have left out.
#include <gtest/gtest.h>

#include "platform/export/player_registers.h"

namespace marvolt::testing {
namespace {

struct SwapCase {
    uint8_t reg, value, expected;
};

TEST(PlayerRegisters, OutputBitsOfC0hToC8hAreExchanged) {
    const SwapCase cases[] = {
        {0xC0, 0x20, 0x10},                     // output B alone -> output A alone
        {0xC0, 0x10, 0x20}, {0xC8, 0x2F, 0x1F}, // feedback and connection kept
        {0xC4, 0x30, 0x30},                     // both outputs stay both
        {0xC4, 0x0E, 0x0E},                     // neither stays neither
        {0xC0, 0xC1, 0xC1},                     // bits 6-7 (outputs C and D) are left alone
        {0xC0, 0xE1, 0xD1}, {0xC9, 0x20, 0x20}, // not a channel register
        {0xB0, 0x20, 0x20},                     // the key-on bit is bit 5 as well
        {0xBD, 0x10, 0x10},
    };
    for (const SwapCase& c : cases)
        EXPECT_EQ(pc::withOutputsExchanged(c.reg, c.value), c.expected)
            << std::hex << int{c.reg} << "=" << int{c.value};
}

TEST(PlayerRegisters, BothBanksAreExchangedInTheStream) {
    for (uint8_t bank : {0, 1}) {
        const auto out = pc::forOtherPlayers({bank, 0xC5, 0x21, 7, 9});
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, (pc::OplWrite{bank, 0xC5, 0x11, 7, 9}));
    }
}

struct RegisterCase {
    uint8_t bank, reg;
    bool exists;
};

TEST(PlayerRegisters, OnlyTheChipsRegistersAreExported) {
    const RegisterCase cases[] = {
        {0, 0x01, true},  {0, 0x04, true},  {0, 0x08, true},  {0, 0xBD, true},  {1, 0x04, true},
        {1, 0x05, true},  {0, 0x20, true},  {0, 0x35, true},  {1, 0xF5, true},  {0, 0xA8, true},
        {0, 0x05, false}, {1, 0xBD, false}, {1, 0x08, false}, {0, 0x26, false}, {0, 0x2E, false},
        {0, 0x36, false}, {0, 0xA9, false}, {0, 0xF6, false}, {0, 0x00, false}, {0, 0x10, false},
    };
    for (const RegisterCase& c : cases)
        EXPECT_EQ(pc::isChipRegister(c.bank, c.reg), c.exists)
            << int{c.bank} << ":" << std::hex << int{c.reg};
    EXPECT_FALSE(pc::forOtherPlayers({0, 0x07, 1, 0, 0}));
}

} // namespace
} // namespace marvolt::testing
