// Chip initialisation and reset as register sequences.
#include "tracker/sound/replay.h"

#include <array>
#include <cstdint>

#include "platform/opl/opl_registers.h"
#include "tracker/sound/opl_driver.h"

namespace marvolt {

namespace {
// 01h to F4h: the last waveform register is left as it was.
constexpr uint8_t kFirstRegister = opl::kTest, kLastRegister = opl::kLastWaveformSelect - 1;
constexpr uint8_t kTimersMasked = opl::kTimerMask1 | opl::kTimerMask2;

struct RegisterValue {
    uint8_t reg;
    uint8_t value;
};

void clearBothBanks(Replay& replay) {
    for (int r = kFirstRegister; r <= kLastRegister; ++r)
        replay.writeBank0(static_cast<uint8_t>(r), 0);
    for (int r = kFirstRegister; r <= kLastRegister; ++r)
        replay.writeBank1(static_cast<uint8_t>(r), 0);
}

// Waveform select on; channel 1 at block 4 with F-number bits 8..9 = 1, keyed off; the timers
// masked, then their flags reset; note select; no rhythm.
constexpr std::array<RegisterValue, 6> kInitFirstBank = {{
    {opl::kTest, opl::kWaveformSelectEnable.mask()},
    {opl::kKeyOnBlock, opl::kBlock.set(opl::kFrequencyHigh.set(0, 1), 4)},
    {opl::kTimerControl, kTimersMasked},
    {opl::kTimerControl, opl::kTimerIrqReset},
    {opl::kNoteSelectControl, opl::kNoteSelect.mask()},
    {opl::kRhythm, 0x00},
}};
// No four-operator pairs; OPL3 mode.
constexpr std::array<RegisterValue, 2> kInitSecondBank = {
    {{opl::kFourOperatorEnable, 0x00}, {opl::kOpl3Mode, opl::kOpl3Enable.mask()}}};
constexpr std::array<RegisterValue, 3> kResetFirstBank = {{
    {opl::kTest, opl::kWaveformSelectEnable.mask()},
    {opl::kTimerControl, kTimersMasked},
    {opl::kTimerControl, opl::kTimerIrqReset},
}};
constexpr RegisterValue kOpl3ModeOff = {opl::kOpl3Mode, 0x00};

// The start-up voice: multiplier 1, attack 15, decay 0, sustain level 7 and release 7 on both
// operators, the modulator at attenuation 16 and the carrier at 0, waveform 1, additive
// connection.
constexpr std::array<RegisterValue, 12> kDefaultVoice = {{
    {opl::kCharacter, 0x01},
    {opl::kLevel, 0x10},
    {opl::kAttackDecay, 0xF0},
    {opl::kSustainRelease, 0x77},
    {opl::carrierRegister(opl::kCharacter), 0x01},
    {opl::carrierRegister(opl::kLevel), 0x00},
    {opl::carrierRegister(opl::kAttackDecay), 0xF0},
    {opl::carrierRegister(opl::kSustainRelease), 0x77},
    {opl::kFrequencyLow, 0x00},
    {opl::kFeedbackConnection, 0x01},
    {opl::kWaveformSelect, 0x01},
    {opl::carrierRegister(opl::kWaveformSelect), 0x01},
}};
} // namespace

void Replay::initChip() {
    clearBothBanks(*this);
    for (const auto& [reg, value] : kInitFirstBank) writeBank0(reg, value);
    for (const auto& [reg, value] : kInitSecondBank) writeBank1(reg, value);
}

void Replay::resetChip() {
    clearBothBanks(*this);
    for (const auto& [reg, value] : kResetFirstBank) writeBank0(reg, value);
    writeBank1(kOpl3ModeOff.reg, kOpl3ModeOff.value);
}

void Replay::loadDefaultVoices() {
    for (int channel = 1; channel <= opl::kChannelsPerBank; ++channel) {
        const uint8_t op = operatorOffset(channel);
        const auto ch = static_cast<uint8_t>(channel - 1);
        for (const auto& [reg, value] : kDefaultVoice)
            writeBank0(static_cast<uint8_t>(reg + (opl::isChannelRegister(reg) ? ch : op)), value);
    }
}

} // namespace marvolt
