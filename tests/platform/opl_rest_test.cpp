// The card's rest: an idle, silent chip stops running and wakes on the next write unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "platform/opl/rest_detector.h"

namespace pc {
namespace {

class OplRestTest : public ::testing::Test {
  protected:
    void write(uint8_t reg, uint8_t value) {
        machine_.out(0x388, reg);
        machine_.out(0x389, value);
    }
    // Largest absolute sample of a render.
    int peak(size_t frames) {
        std::vector<int16_t> out(2 * frames);
        card_.render(out.data(), frames);
        int p = 0;
        for (int16_t s : out) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
    void playTone() {
        for (auto [reg, value] : std::initializer_list<std::pair<uint8_t, uint8_t>>{{0x20, 0x01},
                                                                                    {0x40, 0x3F},
                                                                                    {0x60, 0xF0},
                                                                                    {0x80, 0x77},
                                                                                    {0x23, 0x01},
                                                                                    {0x43, 0x00},
                                                                                    {0x63, 0xF0},
                                                                                    {0x83, 0x77},
                                                                                    {0xC0, 0x31},
                                                                                    {0xA0, 0x44},
                                                                                    {0xB0, 0x32}})
            write(reg, value);
    }

    Machine machine_;
    OplCard card_{machine_, OplChipType::Opl3};
};

TEST_F(OplRestTest, ANoteStartedFromRestSoundsAtOnce) {
    EXPECT_EQ(peak(2 * OplCard::kSampleRate), 0); // a second of silence puts it to rest
    playTone();
    EXPECT_GT(peak(OplCard::kSampleRate / 50), 1000); // within one tick's worth of samples
}

TEST_F(OplRestTest, AHeldKeyNeverRestsEvenWhileSilent) {
    RestDetector rest;
    rest.noteWrite(0, 0xB3, 0x20); // channel 3 keyed, e.g. a slow attack still below hearing
    for (uint32_t i = 0; i < 2 * RestDetector::kSilentFramesBeforeRest; ++i) rest.noteFrame(0, 0);
    EXPECT_FALSE(rest.resting());
    rest.noteWrite(0, 0xB3, 0x00);
    for (uint32_t i = 0; i < RestDetector::kSilentFramesBeforeRest; ++i) rest.noteFrame(0, 0);
    EXPECT_TRUE(rest.resting());
    rest.noteWrite(0, 0xA0, 0x10); // any write wakes it
    EXPECT_FALSE(rest.resting());
}

TEST_F(OplRestTest, RhythmKeysAndCsmCountAsHeld) {
    struct Case {
        uint8_t bank, reg, value;
        bool held;
    };
    for (Case c : {Case{0, 0xBD, 0x30, true}, Case{0, 0xBD, 0x10, false}, Case{0, 0x08, 0x80, true},
                   Case{1, 0xB8, 0x20, true}, Case{1, 0xB8, 0x1F, false}}) {
        RestDetector rest;
        rest.noteWrite(c.bank, c.reg, c.value);
        for (uint32_t i = 0; i < RestDetector::kSilentFramesBeforeRest; ++i) rest.noteFrame(0, 0);
        EXPECT_EQ(rest.resting(), !c.held) << int(c.reg) << " " << int(c.value);
    }
}

TEST_F(OplRestTest, ReleasingNoteRunsUntilSilent) {
    playTone();
    EXPECT_GT(peak(OplCard::kSampleRate / 10), 1000);
    write(0xB0, 0x12); // key off: the release still sounds
    EXPECT_GT(peak(200), 0);
}

} // namespace
} // namespace pc
