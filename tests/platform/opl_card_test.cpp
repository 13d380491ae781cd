// The emulated sound card through its ports: detection by the timers, the write log, the OPL2's
// restrictions, and what the chip renders (pitch, stereo sides, write spacing).
#include "platform/opl/opl_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/opl/card_config.h"

namespace pc {
namespace {

constexpr uint16_t kBase = 0x388;

struct Reg {
    uint8_t bank;
    uint8_t reg;
    uint8_t value;
};

// A plain sine-like voice on channel 0 (the modulator nearly silent, so the carrier's zero
// crossings give the pitch), without its key-on.
const std::vector<Reg> kToneVoice = {
    {0, 0x20, 0x01}, {0, 0x40, 0x3F}, {0, 0x60, 0xF0}, {0, 0x80, 0x77},
    {0, 0x23, 0x01}, {0, 0x43, 0x00}, {0, 0x63, 0xF0}, {0, 0x83, 0x77},
};

double expectedHz(int fnum, int block) {
    return fnum * static_cast<double>(OplCard::kSampleRate) / std::pow(2.0, 20 - block);
}

class OplCardTest : public ::testing::Test {
  protected:
    void write(uint8_t bank, uint8_t reg, uint8_t value, uint16_t base = kBase) {
        machine_.out(static_cast<uint16_t>(base + 2 * bank), reg);
        machine_.out(static_cast<uint16_t>(base + 2 * bank + 1), value);
    }
    void write(uint8_t reg, uint8_t value) { write(0, reg, value); }
    void write(const std::vector<Reg>& regs) {
        for (const Reg& r : regs) write(r.bank, r.reg, r.value);
    }
    uint8_t status(uint16_t base = kBase) { return machine_.in(base); }

    void keyOn(int fnum, int block) {
        write(0xA0, static_cast<uint8_t>(fnum & 0xFF));
        write(0xB0, static_cast<uint8_t>(0x20 | block << 2 | fnum >> 8));
    }

    std::vector<int16_t> render(OplCard& card, size_t frames) {
        std::vector<int16_t> out(2 * frames);
        card.render(out.data(), frames);
        return out;
    }

    Machine machine_; // virtual clock: delayMs moves the timers on
};

// --- Status register and timers ---

struct DetectionCase {
    OplChipType type;
    uint16_t extraBase;
    uint16_t probedBase;
    uint8_t lowBits;
};

class OplCardDetectionTest : public OplCardTest,
                             public ::testing::WithParamInterface<DetectionCase> {};

TEST_P(OplCardDetectionTest, TimerTestFindsTheChipAndTheLowBitsTellItsType) {
    const DetectionCase& c = GetParam();
    OplCard card(machine_, c.type, c.extraBase);
    const uint16_t base = c.probedBase;
    write(0, 0x04, 0x60, base);
    write(0, 0x04, 0x80, base);
    machine_.delayMs(100);
    const uint8_t s1 = status(base);
    write(0, 0x02, 0xFF, base);
    write(0, 0x04, 0x21, base);
    machine_.delayMs(100);
    const uint8_t s2 = status(base);
    write(0, 0x04, 0x60, base);
    write(0, 0x04, 0x80, base);

    EXPECT_EQ(s1 & 0xE0, 0x00);
    EXPECT_EQ(s2 & 0xE0, 0xC0);
    EXPECT_EQ(s1 & 0x1F, c.lowBits);
    EXPECT_EQ(status(base), c.lowBits);
    for (uint16_t port = base + 1; port < base + 4; ++port) EXPECT_EQ(machine_.in(port), c.lowBits);
}

INSTANTIATE_TEST_SUITE_P(Cards, OplCardDetectionTest,
                         ::testing::Values(DetectionCase{OplChipType::Opl2, 0, kBase, 0x06},
                                           DetectionCase{OplChipType::Opl3, 0, kBase, 0x00},
                                           DetectionCase{OplChipType::Opl3, 0x220, 0x220, 0x00},
                                           DetectionCase{OplChipType::Opl3, 0x220, kBase, 0x00},
                                           DetectionCase{OplChipType::Opl2, 0x240, 0x240, 0x06}));

TEST_F(OplCardTest, AnswersOnlyAtItsBases) {
    OplCard card(machine_, OplChipType::Opl3, 0x220);
    EXPECT_TRUE(card.claims(0x388) && card.claims(0x38B) && card.claims(0x220) &&
                card.claims(0x223));
    EXPECT_FALSE(card.claims(0x387) || card.claims(0x38C) || card.claims(0x21F) ||
                 card.claims(0x224));
    EXPECT_EQ(machine_.in(0x240), 0xFF); // nothing there: open bus
    OplCard onlyFixed(machine_, OplChipType::Opl3, 0x388);
    EXPECT_FALSE(onlyFixed.claims(0x220) || onlyFixed.claims(0));
}

TEST_F(OplCardTest, DetachesFromTheBusWhenDestroyed) {
    { OplCard card(machine_, OplChipType::Opl2); }
    EXPECT_EQ(machine_.in(kBase), 0xFF);
}

// Which flags a 100 ms wait raises, with both counts at FFh (overflow after one step).
struct ControlCase {
    const char* name;
    uint8_t control; // register 04h
    uint8_t flags;   // status bits 7..5 afterwards
};

class OplCardTimerControlTest : public OplCardTest,
                                public ::testing::WithParamInterface<ControlCase> {};

TEST_P(OplCardTimerControlTest, StartedUnmaskedTimersRaiseTheirFlags) {
    OplCard card(machine_, OplChipType::Opl3);
    write(0x02, 0xFF);
    write(0x03, 0xFF);
    write(0x04, GetParam().control);
    machine_.delayMs(100);
    EXPECT_EQ(status(), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Control, OplCardTimerControlTest,
                         ::testing::Values(ControlCase{"Timer1", 0x21, 0xC0},
                                           ControlCase{"Timer2", 0x42, 0xA0},
                                           ControlCase{"Both", 0x03, 0xE0},
                                           ControlCase{"Timer1Masked", 0x61, 0x00},
                                           ControlCase{"BothStartedTimer2Masked", 0x23, 0xC0},
                                           ControlCase{"NoneStarted", 0x00, 0x00}),
                         [](const auto& info) { return std::string(info.param.name); });

// A timer overflows after (256 - count) steps of 80 us (timer 1) or 320 us (timer 2).
struct PeriodCase {
    const char* name;
    uint8_t countReg;
    uint8_t count;
    uint8_t control;
    uint8_t flags;
    uint32_t lastQuietMs; // still no flag here
};

class OplCardTimerPeriodTest : public OplCardTest,
                               public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(OplCardTimerPeriodTest, FlagRisesWhenTheCountRunsOut) {
    const PeriodCase& c = GetParam();
    OplCard card(machine_, OplChipType::Opl3);
    write(c.countReg, c.count);
    write(0x04, c.control);
    machine_.delayMs(c.lastQuietMs);
    EXPECT_EQ(status() & 0xE0, 0x00);
    machine_.delayMs(1);
    EXPECT_EQ(status() & 0xE0, c.flags);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, OplCardTimerPeriodTest,
    ::testing::Values(PeriodCase{"Timer1Count00", 0x02, 0x00, 0x21, 0xC0, 20}, // 20.48 ms
                      PeriodCase{"Timer1Count06", 0x02, 0x06, 0x21, 0xC0, 19}, // 20.00 ms
                      PeriodCase{"Timer2Count00", 0x03, 0x00, 0x42, 0xA0, 81}, // 81.92 ms
                      PeriodCase{"Timer2CountF0", 0x03, 0xF0, 0x42, 0xA0, 5}), // 5.12 ms
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OplCardTest, ResetClearsTheFlagsOnlyAndARunningTimerRaisesThemAgain) {
    OplCard card(machine_, OplChipType::Opl3);
    write(0x02, 0x00); // 20.48 ms
    write(0x04, 0x21);
    machine_.delayMs(21);
    ASSERT_EQ(status(), 0xC0);
    write(0x04, 0xE0); // reset; the mask bits on this write are ignored
    EXPECT_EQ(status(), 0x00);
    machine_.delayMs(21);
    EXPECT_EQ(status(), 0xC0);
}

// --- The write log ---

TEST_F(OplCardTest, LogIsOffUntilAskedFor) {
    OplCard card(machine_, OplChipType::Opl3);
    write(0xA0, 0x44);
    EXPECT_TRUE(card.takeLog().empty());
    card.setLogging(true);
    write(0xA0, 0x45);
    card.setLogging(false);
    write(0xA0, 0x46);
    EXPECT_EQ(card.takeLog(), (std::vector<OplWrite>{{0, 0xA0, 0x45, 0, 0}}));
}

TEST_F(OplCardTest, LogRecordsEachWriteWithItsBankTickAndSample) {
    OplCard card(machine_, OplChipType::Opl3);
    card.setLogging(true);
    write(0, 0x04, 0x60);
    machine_.out(kBase, 0xB0); // an index alone writes nothing
    machine_.out(kBase + 2, 0x05);
    machine_.out(kBase + 3, 0x01); // to the register last selected on bank 1
    machine_.advanceTicks(3);
    render(card, 100);
    machine_.out(kBase + 1, 0x32); // bank 0 still has B0h selected
    write(1, 0xC0, 0x30);
    EXPECT_EQ(card.takeLog(), (std::vector<OplWrite>{{0, 0x04, 0x60, 0, 0},
                                                     {1, 0x05, 0x01, 0, 0},
                                                     {0, 0xB0, 0x32, 3, 100},
                                                     {1, 0xC0, 0x30, 3, 100}}));
    EXPECT_TRUE(card.takeLog().empty());
}

TEST_F(OplCardTest, Opl2HasNoSecondBank) {
    OplCard card(machine_, OplChipType::Opl2);
    card.setLogging(true);
    write(1, 0x05, 0x01);
    write(1, 0xB0, 0x32);
    write(0, 0xA0, 0x44);
    EXPECT_EQ(card.takeLog(), (std::vector<OplWrite>{{0, 0xA0, 0x44, 0, 0}}));
    // And the bank-1 index write did not disturb bank 0's selection.
    machine_.out(kBase + 2, 0xB0);
    machine_.out(kBase + 1, 0x12);
    EXPECT_EQ(card.takeLog(), (std::vector<OplWrite>{{0, 0xA0, 0x12, 0, 0}}));
}

// Waveform select: an OPL2 takes sines 0..3 and only while 01h bit 5 is set; an OPL3 takes all.
struct WaveformCase {
    const char* name;
    OplChipType type;
    uint8_t testRegister; // value of 01h
    uint8_t written;      // to E3h, the carrier of channel 0
    uint8_t taken;
    bool negativeHalf; // half-sine (1) and its aliases never swing negative
};

class OplCardWaveformTest : public OplCardTest,
                            public ::testing::WithParamInterface<WaveformCase> {};

TEST_P(OplCardWaveformTest, ChipTakesWhatThisChipTypeAllows) {
    const WaveformCase& c = GetParam();
    OplCard card(machine_, c.type);
    write(0x01, c.testRegister);
    write(kToneVoice);
    card.setLogging(true);
    write(0xE3, c.written);
    EXPECT_EQ(card.takeLog().at(0).value, c.taken);
    keyOn(580, 4);
    const std::vector<int16_t> out = render(card, 5000);
    const int16_t lowest = *std::min_element(out.begin(), out.end());
    const int16_t highest = *std::max_element(out.begin(), out.end());
    ASSERT_GT(highest, 1000);
    if (c.negativeHalf)
        EXPECT_LT(lowest, -1000);
    else
        EXPECT_GT(lowest, -50);
}

INSTANTIATE_TEST_SUITE_P(
    Waveforms, OplCardWaveformTest,
    ::testing::Values(
        WaveformCase{"Opl2Disabled", OplChipType::Opl2, 0x00, 0x01, 0x00, true},
        WaveformCase{"Opl2Enabled", OplChipType::Opl2, 0x20, 0x01, 0x01, false},
        WaveformCase{"Opl2MaskedToTwoBits", OplChipType::Opl2, 0x20, 0x05, 0x01, false},
        WaveformCase{"Opl2EnabledFourBecomesSine", OplChipType::Opl2, 0x20, 0x04, 0x00, true},
        WaveformCase{"Opl3NeedsNoEnable", OplChipType::Opl3, 0x00, 0x01, 0x01, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Rendered audio ---

// Rising zero crossings over the whole buffer of one side.
double measuredHz(const std::vector<int16_t>& stereo, int side) {
    std::vector<size_t> rises;
    for (size_t i = 2 + side; i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0 && stereo[i] >= 0) rises.push_back(i / 2);
    if (rises.size() < 2) return 0;
    return (rises.size() - 1) * static_cast<double>(OplCard::kSampleRate) /
           static_cast<double>(rises.back() - rises.front());
}

struct PitchCase {
    int fnum;
    int block;
};

class OplCardPitchTest : public OplCardTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(OplCardPitchTest, ToneSoundsAtItsFNumberFrequency) {
    OplCard card(machine_, OplChipType::Opl3);
    write(kToneVoice);
    keyOn(GetParam().fnum, GetParam().block);
    const std::vector<int16_t> out = render(card, OplCard::kSampleRate / 2);
    const double want = expectedHz(GetParam().fnum, GetParam().block);
    EXPECT_NEAR(measuredHz(out, 0), want, want * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Notes, OplCardPitchTest,
                         ::testing::Values(PitchCase{580, 4},   // A-4, 440 Hz
                                           PitchCase{345, 4},   // C-4, 261.7 Hz
                                           PitchCase{690, 2})); // 130.9 Hz

double rms(const std::vector<int16_t>& stereo, int side) {
    double sum = 0;
    for (size_t i = static_cast<size_t>(side); i < stereo.size(); i += 2)
        sum += static_cast<double>(stereo[i]) * stereo[i];
    return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

struct SideCase {
    const char* name;
    OplChipType type;
    uint8_t outputs; // C0h bits 5..4
    bool left;
    bool right;
};

class OplCardStereoTest : public OplCardTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(OplCardStereoTest, OutputBIsLeftAndOutputAIsRight) {
    const SideCase& c = GetParam();
    OplCard card(machine_, c.type);
    write(1, 0x05, 0x01); // OPL3 mode, where C0h picks the outputs (the OPL2 drops it)
    write(kToneVoice);
    write(0xC0, c.outputs);
    keyOn(580, 4);
    const std::vector<int16_t> out = render(card, 5000);
    EXPECT_EQ(rms(out, 0) > 500, c.left);
    EXPECT_EQ(rms(out, 1) > 500, c.right);
    if (!c.left) {
        EXPECT_EQ(rms(out, 0), 0);
    }
    if (!c.right) {
        EXPECT_EQ(rms(out, 1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, OplCardStereoTest,
    ::testing::Values(SideCase{"OutputB", OplChipType::Opl3, 0x20, true, false},
                      SideCase{"OutputA", OplChipType::Opl3, 0x10, false, true},
                      SideCase{"Both", OplChipType::Opl3, 0x30, true, true},
                      SideCase{"Opl2IsMono", OplChipType::Opl2, 0x20, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

size_t firstAudibleFrame(const std::vector<int16_t>& stereo) {
    for (size_t i = 0; i < stereo.size(); ++i)
        if (stereo[i] != 0) return i / 2;
    return stereo.size() / 2;
}

class OplCardWriteSpacingTest : public OplCardTest, public ::testing::WithParamInterface<int> {};

// Writes reach the chip two samples apart: a key-on behind a backlog sounds that much later.
TEST_P(OplCardWriteSpacingTest, KeyOnLandsAfterTheWritesBeforeIt) {
    const int backlog = GetParam();
    OplCard card(machine_, OplChipType::Opl3);
    write(kToneVoice);
    write(0xA0, 0x44);
    render(card, 100);
    for (int i = 0; i < backlog; ++i) write(0xA1, static_cast<uint8_t>(i)); // another channel
    write(0xB0, 0x32);
    const size_t landing = 2 * static_cast<size_t>(backlog);
    const size_t first = firstAudibleFrame(render(card, 2000));
    EXPECT_GE(first, landing);
    EXPECT_LE(first, landing + 8);
}

INSTANTIATE_TEST_SUITE_P(Backlogs, OplCardWriteSpacingTest, ::testing::Values(0, 20, 360));

// --- The configuration from BLASTER ---

struct BlasterCase {
    const char* name;
    std::optional<std::string> blaster;
    OplChipType type;
    uint16_t extraBase;
};

class CardConfigTest : public ::testing::TestWithParam<BlasterCase> {};

TEST_P(CardConfigTest, ReadsTheBaseAndTheCardType) {
    const CardConfig config = cardConfigFromBlaster(GetParam().blaster);
    EXPECT_EQ(config.type, GetParam().type);
    EXPECT_EQ(config.extraBase, GetParam().extraBase);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CardConfigTest,
    ::testing::Values(BlasterCase{"Unset", std::nullopt, OplChipType::Opl3, 0},
                      BlasterCase{"Empty", "", OplChipType::Opl3, 0},
                      BlasterCase{"LoneA", "A", OplChipType::Opl3, 0},
                      BlasterCase{"SoundBlaster16", "A220 I5 D1 T4", OplChipType::Opl3, 0x220},
                      BlasterCase{"SoundBlasterPro2", "A220 I5 D1 H5 P330 T6", OplChipType::Opl3,
                                  0x220},
                      BlasterCase{"SoundBlaster20", "A240 I7 D1 T3", OplChipType::Opl2, 0x240},
                      BlasterCase{"TypeOnly", "T3", OplChipType::Opl2, 0},
                      BlasterCase{"FirstSoundBlaster", "T1", OplChipType::Opl2, 0},
                      BlasterCase{"LowerCase", "a388 t2", OplChipType::Opl2, 0x388},
                      BlasterCase{"LastAWins", "A220 A240", OplChipType::Opl3, 0x240},
                      BlasterCase{"LastTWins", "T1 T5", OplChipType::Opl3, 0},
                      BlasterCase{"TwoDigitsTakenAsTheyAre", "A22", OplChipType::Opl3, 0x22},
                      BlasterCase{"NonHexCountsNothing", "A2Z0", OplChipType::Opl3, 0x200},
                      BlasterCase{"TypeWithoutNumber", "A220 T", OplChipType::Opl3, 0x220},
                      BlasterCase{"TypeZero", "T0", OplChipType::Opl3, 0},
                      BlasterCase{"HugeType", "T99999999999999999999", OplChipType::Opl3, 0},
                      BlasterCase{"JunkBytes",
                                  std::string("\xFF\x01"
                                              "A\x80\x00\x81 T2",
                                              9),
                                  OplChipType::Opl2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pc
