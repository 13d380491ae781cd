// Key and silence bookkeeping for the card's rest.
#include "platform/opl/rest_detector.h"

#include "platform/opl/opl_registers.h"

namespace pc {

void RestDetector::noteWrite(uint8_t bank, uint8_t reg, uint8_t value) {
    silentFrames_ = 0; // any write may start a sound
    if (reg >= opl::kKeyOnBlock && reg < opl::kKeyOnBlock + opl::kChannelsPerBank) {
        const auto bit = static_cast<uint16_t>(1u << (reg - opl::kKeyOnBlock));
        keyOnChannels_[bank & 1] = opl::kKeyOn.get(value) ? (keyOnChannels_[bank & 1] | bit)
                                                          : (keyOnChannels_[bank & 1] & ~bit);
    } else if (bank == 0 && reg == opl::kRhythm) {
        rhythmKeys_ = opl::kRhythmMode.get(value) ? opl::kRhythmKeys.get(value) : 0;
    } else if (bank == 0 && reg == opl::kNoteSelectControl) {
        csm_ = opl::kCsmMode.get(value) != 0;
    }
}

bool RestDetector::anyKeyHeld() const {
    return keyOnChannels_[0] || keyOnChannels_[1] || rhythmKeys_ || csm_;
}

} // namespace pc
