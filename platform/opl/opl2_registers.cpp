// OPL2 register filtering.
#include "platform/opl/opl2_registers.h"

#include "platform/opl/opl_registers.h"

namespace pc {

uint8_t Opl2Registers::filter(uint8_t reg, uint8_t value) {
    if (reg == opl::kTest) waveformSelectEnabled_ = opl::kWaveformSelectEnable.get(value) != 0;
    if (reg < opl::kWaveformSelect || reg > opl::kLastWaveformSelect) return value;
    return waveformSelectEnabled_ ? opl::kOpl2Waveform.get(value) : 0;
}

} // namespace pc
