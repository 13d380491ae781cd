// Tells when the chip can rest: no key held, no CSM, and a second of exact silence since.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

// A silent chip with every key off stays silent until the next register write, so the card
// may stop running it then and hand out zeros: this keeps an idle program off the CPU.
// What a rest skips is only the free-running LFO and envelope timer phase, which a listener
// cannot tell from any other phase at the next key-on.
class RestDetector {
  public:
    static constexpr uint32_t kSilentFramesBeforeRest = 49716; // one second of the chip's samples

    void noteWrite(uint8_t bank, uint8_t reg, uint8_t value);
    void noteFrame(int16_t left, int16_t right) {
        if (left != 0 || right != 0 || anyKeyHeld())
            silentFrames_ = 0;
        else if (silentFrames_ < kSilentFramesBeforeRest)
            ++silentFrames_;
    }
    bool resting() const { return silentFrames_ >= kSilentFramesBeforeRest; }

  private:
    bool anyKeyHeld() const;

    std::array<uint16_t, 2> keyOnChannels_{}; // one bit per channel 0..8 of each bank
    uint8_t rhythmKeys_ = 0;                  // BDh bits 0-4 while rhythm mode (bit 5) is on
    bool csm_ = false;                        // 08h bit 7: the timer keys notes by itself
    uint32_t silentFrames_ = 0;
};

} // namespace pc
