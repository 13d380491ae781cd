// The port from BLASTER's "A" field, including malformed values.
#include "tracker/sound/blaster.h"

#include <random>

#include "tests/tracker/sound/sound_fixture.h"

namespace marvolt {
namespace {

TEST(BlasterTest, PortFromTheLastAField) {
    struct Case {
        std::optional<std::string> blaster;
        uint16_t indexPort;
        uint16_t portLabel;
    };
    const Case cases[] = {
        {std::nullopt, 0x388, 388},
        {"", 0x388, 388},
        {"I5 D1 T4", 0x388, 388}, // no "A": the default
        {"A220 I5 D1 T4", 0x220, 220},
        {"a388", 0x388, 388},
        {"T6 A240", 0x240, 240},
        {"A220 A280", 0x280, 280}, // the last one wins
        {"XA22", 0x22, 22},        // fewer than three characters: those present
        {"A", 0x000, 0},
        {"A2G0", 0x200, 200}, // a non-digit counts nothing
        {"A22F", 0x22F, 220}, // F is a hex digit but not a decimal one
        {"Daft", 0x0F0, 0},   // "ft" after the "a": f counts in hexadecimal only
        {std::string("A\x01\xFF\x80", 4), 0x000, 0},
    };
    for (const Case& c : cases) {
        const OplPort port = portFromBlaster(c.blaster);
        const std::string name = c.blaster.value_or("(absent)");
        EXPECT_EQ(port.indexPort, c.indexPort) << name;
        EXPECT_EQ(port.dataPort, c.indexPort + 1) << name;
        EXPECT_EQ(port.portLabel, c.portLabel) << name;
    }
}

TEST(BlasterTest, AnyContentGivesAPortPair) {
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::string value(random() % 12, ' ');
        for (char& ch : value) ch = static_cast<char>(random() % 4 == 0 ? 'A' : random() % 256);
        const OplPort port = portFromBlaster(value);
        EXPECT_LE(port.indexPort, 0xFFF);
        EXPECT_LE(port.portLabel, 999);
        EXPECT_EQ(port.dataPort, port.indexPort + 1);
    }
}

using ParseBlasterTest = testing::SoundTest;

TEST_F(ParseBlasterTest, ReadsTheMachinesEnvironment) {
    machine_.dos().setEnv("BLASTER", "A220 I5 D1 T4");
    replay_.parseBlaster();
    EXPECT_EQ(replay_.port.indexPort, 0x220);
    EXPECT_EQ(replay_.port.dataPort, 0x221);
    EXPECT_EQ(replay_.port.portLabel, 220);
}

} // namespace
} // namespace marvolt
