// The audio device as programs open it: SDL leaves the quit signals to the program, and the
// device sleeps while the card rests, the host clock ticking the machine meanwhile.
#include "platform/audio/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tests/support/patience.h"

namespace pc {
namespace {

struct DummyAudioDriver {
    DummyAudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DummyAudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

using Handler = void (*)(int);

Handler handlerOf(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// SDL puts its own handler on SIGINT and SIGTERM where it finds the default one, and turns
// the signals into a quit event that a program without a window never reads.
TEST(AudioOutputSignalsTest, OpeningTheDeviceLeavesSigintAndSigtermAlone) {
    const DummyAudioDriver driver;
    const Handler intBefore = std::signal(SIGINT, SIG_DFL);
    const Handler termBefore = std::signal(SIGTERM, SIG_DFL);
    {
        Machine machine;
        OplCard card(machine, OplChipType::Opl3);
        std::string error;
        const auto audio = AudioOutput::open(machine, card, error);
        ASSERT_NE(audio, nullptr) << error;
        EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
        EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    }
    std::signal(SIGINT, intBefore);
    std::signal(SIGTERM, termBefore);
}

template <typename F> bool within(std::chrono::seconds limit, F done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void write(Machine& m, uint8_t reg, uint8_t value) {
    m.out(0x388, reg);
    m.out(0x389, value);
}

TEST(AudioOutputRestTest, TheDeviceSleepsWhileTheCardRestsAndTheTicksGoOn) {
    const DummyAudioDriver driver;
    Machine machine;
    OplCard card(machine, OplChipType::Opl3);
    machine.out(0x43, 0x36); // 50 Hz, as the replay runs
    machine.out(0x40, 23864 & 0xFF);
    machine.out(0x40, 23864 >> 8);
    std::string error;
    const auto audio = AudioOutput::open(machine, card, error);
    ASSERT_NE(audio, nullptr) << error;
    auto& irq = machine.interrupts();

    // A second of silence puts the card to rest and the device to sleep.
    ASSERT_TRUE(within(marvolt::testing::kPatience, [&] { return audio->sleeping(); }));
    EXPECT_EQ(machine.clockSource(), ClockSource::Host);
    const uint64_t rendered = card.samplesRendered();
    const uint64_t ticks = irq.ticksFired();
    EXPECT_TRUE(
        within(marvolt::testing::kPatience, [&] { return irq.ticksFired() >= ticks + 10; }));
    EXPECT_EQ(card.samplesRendered(), rendered); // asleep: nothing rendered meanwhile

    // A key-on wakes the card, the device and the audio clock; the note is heard.
    write(machine, 0xA0, 0x44);
    write(machine, 0xB0, 0x32);
    ASSERT_TRUE(within(marvolt::testing::kPatience, [&] { return !audio->sleeping(); }));
    EXPECT_EQ(machine.clockSource(), ClockSource::Audio);
    const uint64_t awakeTicks = irq.ticksFired();
    EXPECT_TRUE(within(marvolt::testing::kPatience, [&] {
        return card.samplesRendered() > rendered + 4096 && irq.ticksFired() >= awakeTicks + 5;
    }));
    EXPECT_FALSE(card.resting());
}

// The listener's pause outranks the rest: no ticks while paused, whoever would give them.
TEST(AudioOutputRestTest, APauseWhileAsleepStopsTheTicksUntilResumed) {
    const DummyAudioDriver driver;
    Machine machine;
    OplCard card(machine, OplChipType::Opl3);
    std::string error;
    const auto audio = AudioOutput::open(machine, card, error);
    ASSERT_NE(audio, nullptr) << error;
    ASSERT_TRUE(within(marvolt::testing::kPatience, [&] { return audio->sleeping(); }));
    audio->pause();
    EXPECT_NE(machine.clockSource(), ClockSource::Host);
    audio->resume();
    EXPECT_EQ(machine.clockSource(), ClockSource::Host);
    const uint64_t ticks = machine.interrupts().ticksFired();
    EXPECT_TRUE(within(marvolt::testing::kPatience,
                       [&] { return machine.interrupts().ticksFired() > ticks; }));
}

} // namespace
} // namespace pc
