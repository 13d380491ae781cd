// OPL2 register filtering.
#include "platform/opl/opl2_registers.h"

namespace pc {

namespace {
constexpr uint8_t kTestRegister = 0x01;
constexpr uint8_t kWaveformSelectEnable = 0x20;
constexpr uint8_t kFirstWaveform = 0xE0;
constexpr uint8_t kLastWaveform = 0xF5;
constexpr uint8_t kOpl2Waveforms = 0x03;
} // namespace

uint8_t Opl2Registers::filter(uint8_t reg, uint8_t value) {
    if (reg == kTestRegister) waveformSelectEnabled_ = (value & kWaveformSelectEnable) != 0;
    if (reg < kFirstWaveform || reg > kLastWaveform) return value;
    return waveformSelectEnabled_ ? value & kOpl2Waveforms : 0;
}

} // namespace pc
