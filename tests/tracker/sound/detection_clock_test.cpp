// The detection on a machine ticked by the host, as a program runs it: its timer waits move
// the machine's clock instead of taking host time, with the same findings as on the virtual
// clock, and a playing song still gets waits that really pass.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tracker/sound/replay.h"

namespace marvolt {
namespace {

struct Rig {
    explicit Rig(pc::ClockSource clock) : machine(clock) {
        for (auto& p : song.patterns) p = std::make_unique<Pattern>();
        replay.parseBlaster();
    }
    pc::Machine machine;
    pc::OplCard card{machine, pc::OplChipType::Opl3};
    Song song;
    Replay replay{machine, song};
};

// How far the machine's clock ran ahead of the host's while `run` ran.
template <typename F> int64_t machineLeadUs(pc::Machine& machine, F run) {
    const auto hostBefore = std::chrono::steady_clock::now();
    const uint64_t machineBefore = machine.micros();
    run();
    const auto hostUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - hostBefore)
                            .count();
    return static_cast<int64_t>(machine.micros() - machineBefore) - hostUs;
}

TEST(DetectionClockTest, WaitsMoveTheMachineClockAndFindTheSameChip) {
    Rig onVirtual(pc::ClockSource::Virtual);
    const std::string expected = onVirtual.replay.runDetection();

    Rig onHost(pc::ClockSource::Host);
    const uint64_t ticksBefore = onHost.machine.interrupts().ticksFired();
    std::string found;
    const int64_t lead =
        machineLeadUs(onHost.machine, [&] { found = onHost.replay.runDetection(); });
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found, "OPL3 succesfully detected at 388h (904)");
    // Eight timer waits of 100 ms, none of them slept (less the two clocks' rounding to 1 us).
    EXPECT_GE(lead, 8 * 100'000 - 10);
    // The skipped time's ticks fired too (18.2 a second at the standard rate).
    EXPECT_GE(onHost.machine.interrupts().ticksFired() - ticksBefore, 14u);
}

TEST(DetectionClockTest, WhilePlayingAWaitTakesItsTime) {
    Rig rig(pc::ClockSource::Host);
    rig.song.orderList[0] = 0;
    rig.song.orderList[1] = kEmpty;
    rig.replay.installTimer();
    rig.replay.playSong();
    ASSERT_TRUE(rig.replay.isPlaying());
    const int64_t lead = machineLeadUs(rig.machine, [&] { rig.replay.detectOpl2(0x388); });
    EXPECT_LT(lead, 100'000); // the two waits passed on the host too
    rig.replay.stopPlay();
    rig.replay.removeTimer();
}

} // namespace
} // namespace marvolt
