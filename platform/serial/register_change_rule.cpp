// Which register writes change the chip.
#include "platform/serial/register_change_rule.h"

#include "platform/opl/opl_registers.h"

namespace pc {

bool alwaysSent(uint8_t bank, uint8_t reg) {
    if (reg >= opl::kKeyOnBlock && reg < opl::kKeyOnBlock + opl::kChannelsPerBank) return true;
    if (bank != 0) return false;
    return reg == opl::kRhythm || (reg >= opl::kTest && reg <= opl::kTimerControl);
}

bool RegisterChanges::needed(uint8_t bank, uint8_t reg, uint8_t value) {
    uint8_t& held = image_[size_t{bank} << 8 | reg];
    const bool changed = held != value;
    held = value;
    return changed || alwaysSent(bank, reg);
}

} // namespace pc
