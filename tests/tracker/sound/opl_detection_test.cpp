// The start-up detection: messages, flags and the port it settles on, for the cards a user may
// have configured.

#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/sound/replay.h"

namespace marvolt {
namespace {

// Sets up an emulated machine with a given BLASTER setting and card, runs the tracker's chip
// detection, and compares the reported text, the chosen port and the sound flags. A parameterized
// test takes its rows from one table; environment, parsing and detection must run in that order,
// since detection starts from the parsed port. A second test calls the lower-level probe by itself
// and checks the register traffic it produces.
enum class Card { None, Opl2, Opl3 };

struct DetectionCase {
    const char* name;
    // nullopt removes the variable from the environment, so the search starts without a configured
    // port.
    std::optional<std::string> blaster;
    Card card;
    uint16_t cardExtraBase; // the card also answers here (0: only at 388h)
    const char* message;
    // Expected even when no chip is found: with A220 and no card it stays 220h, without BLASTER it
    // is 388h.
    uint16_t indexPort;
    bool soundPresent;
    bool opl3Present;
};

constexpr const char* kNoChip = "No OPL2 or OPL3 - synthesizer chip detected! No sound";

class OplDetectionTest : public testing::SoundTest,
                         public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(OplDetectionTest, ReportsWhatItFinds) {
    const DetectionCase& c = GetParam();
    // The fixture's card goes first, so the None rows run without a chip and the others meet just
    // the card they describe.
    card_.reset();
    if (c.card != Card::None)
        attachCard(c.card == Card::Opl2 ? pc::OplChipType::Opl2 : pc::OplChipType::Opl3,
                   c.cardExtraBase);
    if (c.blaster)
        machine_.dos().setEnv("BLASTER", *c.blaster);
    else
        machine_.dos().unsetEnv("BLASTER");
    // BLASTER is read here, so it has to be set or removed before this call.
    replay_.parseBlaster();

    std::vector<std::string> shown;
    EXPECT_EQ(replay_.runDetection([&](const std::string& m) { shown.push_back(m); }), c.message);
    // Comparing the whole vector also proves that the callback ran exactly once, with the same
    // text that was returned.
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    EXPECT_EQ(replay_.port.indexPort, c.indexPort);
    EXPECT_EQ(replay_.port.dataPort, c.indexPort + 1);
    EXPECT_EQ(replay_.sound.soundPresent, c.soundPresent);
    EXPECT_EQ(replay_.sound.opl3Present, c.opl3Present);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, OplDetectionTest,
    ::testing::Values(
        DetectionCase{"Opl3NoBlaster", std::nullopt, Card::Opl3, 0,
                      "OPL3 succesfully detected at 388h (904)", 0x388, true, true},
        DetectionCase{"Opl3At220", "A220 I5 D1 T4", Card::Opl3, 0x220,
                      "OPL3 succesfully detected at 220h (544)", 0x220, true, true},
        DetectionCase{"Opl2At220", "A220 I5 D1 T1", Card::Opl2, 0x220, "OPL2 succesfully detected",
                      0x220, true, false},
        DetectionCase{"Opl2NoBlaster", std::nullopt, Card::Opl2, 0, "OPL2 succesfully detected",
                      0x388, true, false},
        DetectionCase{"NoCard", std::nullopt, Card::None, 0, kNoChip, 0x388, false, false},
        DetectionCase{"NoCardPortStays", "A220", Card::None, 0, kNoChip, 0x220, false, false},
        // The configured port holds no chip, 388h does: the tracker moves to 388h.
        DetectionCase{"Opl3Only388", "A220 T4", Card::Opl3, 0,
                      "OPL3 succesfully detected at 388h (904)", 0x388, true, true},
        DetectionCase{"Opl2Only388", "A220 T1", Card::Opl2, 0, "OPL2 succesfully detected", 0x388,
                      true, false}),
    [](const auto& info) { return std::string(info.param.name); });

using DetectOpl2Test = testing::SoundTest;

TEST_F(DetectOpl2Test, RunsTheTimerTest) {
    EXPECT_TRUE(replay_.detectOpl2(0x388));
    // Mask both timers, clear their flags, load timer 1, start it, then mask and clear again so
    // that no timer is left running.
    EXPECT_EQ(writes(), (std::vector<testing::Reg>{{0, 0x04, 0x60},
                                                   {0, 0x04, 0x80},
                                                   {0, 0x02, 0xFF},
                                                   {0, 0x04, 0x21},
                                                   {0, 0x04, 0x60},
                                                   {0, 0x04, 0x80}}));
    EXPECT_GE(machine_.micros(), 200'000u); // two 100 ms waits
    EXPECT_TRUE(replay_.detectOpl3(0x388));
    EXPECT_FALSE(replay_.detectOpl2(0x220)); // nothing there
}

} // namespace
} // namespace marvolt
