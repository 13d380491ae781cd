// Key and silence bookkeeping for the card's rest.
#include "platform/opl/rest_detector.h"

namespace pc {

namespace {
constexpr uint8_t kKeyOnBit = 0x20;
constexpr uint8_t kRhythmMode = 0x20;
constexpr uint8_t kRhythmKeys = 0x1F;
constexpr uint8_t kCsmMode = 0x80;
} // namespace

void RestDetector::noteWrite(uint8_t bank, uint8_t reg, uint8_t value) {
    silentFrames_ = 0; // any write may start a sound
    if (reg >= 0xB0 && reg <= 0xB8) {
        const auto bit = static_cast<uint16_t>(1u << (reg - 0xB0));
        keyOnChannels_[bank & 1] = (value & kKeyOnBit) ? (keyOnChannels_[bank & 1] | bit)
                                                       : (keyOnChannels_[bank & 1] & ~bit);
    } else if (bank == 0 && reg == 0xBD) {
        rhythmKeys_ = (value & kRhythmMode) ? (value & kRhythmKeys) : 0;
    } else if (bank == 0 && reg == 0x08) {
        csm_ = (value & kCsmMode) != 0;
    }
}

bool RestDetector::anyKeyHeld() const {
    return keyOnChannels_[0] || keyOnChannels_[1] || rhythmKeys_ || csm_;
}

} // namespace pc
