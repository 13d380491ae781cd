// The audio-driven tick clock: ticks at exact sample positions, the carried fraction, divisor
// changes, the foreground and the audio thread sharing the card, and the SDL audio device.
#include "platform/audio/sound_clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tests/support/patience.h"

namespace pc {
namespace {

constexpr uint64_t kPitHz = InterruptController::kPitHz;
constexpr uint64_t kRate = OplCard::kSampleRate;
constexpr uint32_t k50HzDivisor = 23864;

void setDivisor(Machine& machine, uint32_t divisor) {
    machine.out(0x43, 0x36);
    machine.out(0x40, static_cast<uint8_t>(divisor & 0xFF));
    machine.out(0x40, static_cast<uint8_t>(divisor >> 8 & 0xFF));
}

// The frame count after which tick k (from 1) falls: the first n with n * PIT >= k * divisor *
// rate.
uint64_t tickFrame(uint64_t k, uint64_t divisor) {
    return (k * divisor * kRate + kPitHz - 1) / kPitHz;
}

class SoundClockTest : public ::testing::Test {
  protected:
    SoundClockTest() {
        card_.setLogging(true);
        // Each tick writes one register, so the log shows the sample at which it ran.
        machine_.interrupts().setVector(InterruptController::kTimerVector, [this] {
            machine_.out(0x388, 0xA8);
            machine_.out(0x389, 0x00);
        });
    }

    void renderInChunks(uint64_t frames, const std::vector<size_t>& chunks) {
        std::vector<int16_t> buffer;
        for (size_t i = 0; frames > 0; ++i) {
            const size_t n = std::min<uint64_t>(chunks[i % chunks.size()], frames);
            buffer.resize(2 * n);
            clock_.render(buffer.data(), n);
            frames -= n;
        }
    }

    Machine machine_;
    OplCard card_{machine_, OplChipType::Opl3};
    SoundClock clock_{machine_, card_};
};

struct ClockCase {
    const char* name;
    uint32_t divisor;
    uint64_t frames;
    std::vector<size_t> chunks;
};

class SoundClockTickTest : public SoundClockTest,
                           public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SoundClockTickTest, TicksFallOnTheExactSampleWhateverTheChunking) {
    const ClockCase& c = GetParam();
    setDivisor(machine_, c.divisor);
    renderInChunks(c.frames, c.chunks);

    const uint64_t expected = c.frames * kPitHz / (uint64_t{c.divisor} * kRate);
    EXPECT_EQ(machine_.interrupts().ticksFired(), expected);
    const std::vector<OplWrite> log = card_.takeLog();
    ASSERT_EQ(log.size(), expected);
    for (uint64_t k = 1; k <= expected; ++k) {
        ASSERT_EQ(log[k - 1].tick, k);
        ASSERT_EQ(log[k - 1].sample, tickFrame(k, c.divisor)) << "tick " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chunkings, SoundClockTickTest,
    ::testing::Values(
        // 1193182 / 23864 = 49.9992 ticks a second: the fraction only shows over a long render.
        ClockCase{"FiftyHzOneSecondOddChunks", k50HzDivisor, kRate, {1, 7, 333, 1021, 4096}},
        ClockCase{"FiftyHzTenSeconds", k50HzDivisor, 10 * kRate, {512}},
        ClockCase{"FiftyHzSingleFrames", k50HzDivisor, kRate, {1}},
        ClockCase{"BiosRate", 65536, 3 * kRate, {441, 97}},
        ClockCase{"FastTimerSeveralTicksASample", 17, 299, {3, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundClockTest, NewDivisorStartsAFullPeriodFromItsProgramming) {
    renderInChunks(30000, {512}); // part way into an 18.2 Hz period
    setDivisor(machine_, k50HzDivisor);
    card_.takeLog();
    renderInChunks(2000, {64});
    const std::vector<OplWrite> log = card_.takeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].sample, 30000 + tickFrame(1, k50HzDivisor));
    EXPECT_EQ(log[1].sample, 30000 + tickFrame(2, k50HzDivisor));
}

// The foreground's index/data pairs, under the interrupt lock, are never split by the tick's own
// writes from the audio thread.
TEST_F(SoundClockTest, ForegroundPairsSurviveTicksOnTheAudioThread) {
    setDivisor(machine_, 1193); // 1 kHz, for many ticks
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<int16_t> buffer(2 * 256);
        while (!done) clock_.render(buffer.data(), 256);
    });
    constexpr int kWrites = 3000;
    for (int i = 0; i < kWrites; ++i) {
        std::lock_guard interruptsOff(machine_.interrupts().lock());
        machine_.out(0x38A, 0xA1);
        (void)machine_.in(0x38A);
        machine_.out(0x38B, static_cast<uint8_t>(i));
    }
    while (machine_.interrupts().ticksFired() < 20) std::this_thread::yield();
    done = true;
    audio.join();

    int foreground = 0;
    for (const OplWrite& w : card_.takeLog()) {
        if (w.bank == 0) {
            ASSERT_EQ(w.reg, 0xA8); // the tick's register, with the tick's value
            ASSERT_EQ(w.value, 0x00);
            continue;
        }
        ASSERT_EQ(w.reg, 0xA1);
        ASSERT_EQ(w.value, static_cast<uint8_t>(foreground));
        ++foreground;
    }
    EXPECT_EQ(foreground, kWrites);
}

// --- The SDL audio device ---

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AudioOutputTest, WithoutADeviceOpenFailsAndLeavesTheClockAlone) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Machine machine;
    OplCard card(machine, OplChipType::Opl3);
    std::string error;
    EXPECT_EQ(AudioOutput::open(machine, card, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(machine.clockSource(), ClockSource::Virtual);
}

// SDL's dummy driver plays into nothing, but runs the callback: ticks arrive by the audio clock.
TEST(AudioOutputTest, DummyDeviceDrivesTheTicksUntilClosed) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Machine machine;
    OplCard card(machine, OplChipType::Opl3);
    setDivisor(machine, k50HzDivisor);
    std::string error;
    auto output = AudioOutput::open(machine, card, error);
    ASSERT_NE(output, nullptr) << error;
    EXPECT_EQ(machine.clockSource(), ClockSource::Audio);
    const auto deadline = std::chrono::steady_clock::now() + marvolt::testing::kPatience;
    while (machine.interrupts().ticksFired() < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(machine.interrupts().ticksFired(), 5u);

    output.reset();
    EXPECT_EQ(machine.clockSource(), ClockSource::Host);
    const uint64_t rendered = card.samplesRendered();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(card.samplesRendered(), rendered); // the device is closed: nothing renders any more
}

} // namespace
} // namespace pc
