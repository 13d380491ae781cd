// Two machines with their own cards and text screens run side by side in one process, each on
// its own thread with its own tick, and nothing of one reaches the other.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"

namespace pc {
namespace {

constexpr uint16_t kIndexPort = 0x388, kDataPort = 0x389;
constexpr uint32_t kTicks = 20;
constexpr size_t kFrames = 16384; // about a third of a second

struct Voice {
    uint8_t fnumLow;
    uint8_t keyOnBlock;
    const char* title;
};

// One program on one machine: a sine voice on channel 0, keyed on from its timer tick, which
// also counts its ticks into register A1h, the machine's own register that no other machine
// writes.
struct Program {
    explicit Program(const Voice& voice) : voice_(voice) { card.setLogging(true); }

    void write(uint8_t reg, uint8_t value) {
        InterruptsOff lock(machine); // an index and its data stay together
        machine.out(kIndexPort, reg);
        machine.out(kDataPort, value);
    }

    void run() {
        marvolt::TextScreen screen(machine);
        screen.init();
        screen.writeAt(1, 1, voice_.title, 15, 1);
        for (const auto& [reg, value] : {std::pair<uint8_t, uint8_t>{0x20, 0x01},
                                         {0x40, 0x3F},
                                         {0x60, 0xF0},
                                         {0x80, 0x77},
                                         {0x23, 0x01},
                                         {0x43, 0x00},
                                         {0x63, 0xF0},
                                         {0x83, 0x77}})
            write(reg, value);
        uint8_t ticks = 0;
        machine.interrupts().setVector(InterruptController::kTimerVector, [this, &ticks] {
            machine.out(kIndexPort, 0xA1);
            machine.out(kDataPort, ++ticks);
            if (ticks == 1) {
                machine.out(kIndexPort, 0xA0);
                machine.out(kDataPort, voice_.fnumLow);
                machine.out(kIndexPort, 0xB0);
                machine.out(kDataPort, voice_.keyOnBlock);
            }
        });
        machine.advanceTicks(kTicks);
        sound.resize(2 * kFrames);
        card.render(sound.data(), kFrames);
    }

    int risingZeroCrossings() const {
        int count = 0;
        for (size_t i = 2; i < sound.size(); i += 2)
            if (sound[i - 2] < 0 && sound[i] >= 0) ++count;
        return count;
    }

    Voice voice_;
    Machine machine;
    OplCard card{machine, OplChipType::Opl3};
    std::vector<int16_t> sound;
};

TEST(TwoMachines, RunSideBySideWithTheirOwnCardsTicksAndScreens) {
    Program low({0x44, 0x31, "low"});   // F-number 144h, block 4
    Program high({0x44, 0x35, "high"}); // the same F-number an octave (block 5) higher
    std::thread a([&] { low.run(); });
    std::thread b([&] { high.run(); });
    a.join();
    b.join();

    // Each card heard its own voice: one octave apart, so about twice the crossings.
    const int lowCrossings = low.risingZeroCrossings();
    const int highCrossings = high.risingZeroCrossings();
    ASSERT_GT(lowCrossings, 10);
    EXPECT_NEAR(static_cast<double>(highCrossings) / lowCrossings, 2.0, 0.1);

    // Each log holds that machine's own writes, in its own order, with its own tick count.
    for (Program* p : {&low, &high}) {
        const std::vector<OplWrite> log = p->card.takeLog();
        ASSERT_EQ(log.size(), 8u + kTicks + 2u) << p->voice_.title;
        std::vector<uint8_t> tickCounts;
        for (const OplWrite& w : log) {
            if (w.reg == 0xA1) tickCounts.push_back(w.value);
            if (w.reg == 0xB0) {
                EXPECT_EQ(w.value, p->voice_.keyOnBlock) << p->voice_.title;
            }
        }
        ASSERT_EQ(tickCounts.size(), kTicks) << p->voice_.title;
        for (uint32_t i = 0; i < kTicks; ++i) EXPECT_EQ(tickCounts[i], i + 1) << p->voice_.title;
        EXPECT_EQ(p->machine.interrupts().ticksFired(), kTicks) << p->voice_.title;
    }

    EXPECT_EQ(low.machine.text().charAt(0, 0), 'l');
    EXPECT_EQ(high.machine.text().charAt(0, 0), 'h');
    EXPECT_EQ(low.machine.text().charAt(3, 0), ' ');
}

} // namespace
} // namespace pc
