// The tick clock driven by audio samples: renders the chip and fires the timer interrupt at the
// exact sample where the PIT would have.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace pc {

class Machine;
class OplCard;

class SoundClock {
  public:
    SoundClock(Machine& machine, OplCard& card);

    // Renders `frames` stereo frames, firing a tick each time the running sum of 1193182 per
    // sample reaches divisor * 49716 (the remainder carries over). A new divisor restarts the
    // count, as reprogramming the PIT reloads its counter.
    void render(int16_t* interleavedStereo, size_t frames);
    // While off, the ticks that fall due are counted past but not fired: another clock ticks
    // the machine meanwhile (the host's, while the device sleeps).
    void setTicking(bool on) { ticking_.store(on); }

  private:
    uint64_t threshold() const; // phase at which the next tick falls
    void followDivisor();
    uint64_t framesToNextTick() const;
    void fireDueTicks();

    Machine& machine_;
    OplCard& card_;
    uint64_t phase_ = 0; // PIT input clocks times the sample rate, since the last tick
    uint32_t divisor_ = 0;
    std::atomic<bool> ticking_{true};
};

} // namespace pc
