// Sample-exact ticks: the chip is rendered in chunks that end where a tick falls.
#include "platform/audio/sound_clock.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"

namespace pc {

namespace {
constexpr uint64_t kPitHz = InterruptController::kPitHz;
constexpr uint64_t kSampleRate = OplCard::kSampleRate;
} // namespace

SoundClock::SoundClock(Machine& machine, OplCard& card) : machine_(machine), card_(card) {}

uint64_t SoundClock::threshold() const {
    return uint64_t{divisor_} * kSampleRate;
}

void SoundClock::followDivisor() {
    const uint32_t divisor = machine_.interrupts().divisor();
    if (divisor == divisor_) return;
    divisor_ = divisor;
    phase_ = 0;
}

uint64_t SoundClock::framesToNextTick() const {
    return (threshold() - phase_ + kPitHz - 1) / kPitHz;
}

// A fast timer can fall due more than once in one sample; all of them run before the next one.
void SoundClock::fireDueTicks() {
    while (phase_ >= threshold()) {
        phase_ -= threshold();
        if (!ticking_.load()) continue;
        machine_.interrupts().fireTick();
        followDivisor(); // the tick may have reprogrammed the PIT
    }
}

void SoundClock::render(int16_t* interleavedStereo, size_t frames) {
    followDivisor();
    while (frames > 0) {
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(framesToNextTick(), frames));
        card_.render(interleavedStereo, chunk); // takes and drops the card's lock
        interleavedStereo += 2 * chunk;
        frames -= chunk;
        phase_ += chunk * kPitHz;
        fireDueTicks();
    }
}

} // namespace pc
