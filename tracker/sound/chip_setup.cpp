// Chip initialisation and reset as register sequences.
#include "tracker/sound/replay.h"

#include <array>
#include <cstdint>

#include "tracker/sound/opl_driver.h"

namespace marvolt {

namespace {
constexpr uint8_t kFirstRegister = 0x01, kLastRegister = 0xF4;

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

// 01h: waveform select on; 04h: mask and reset the timers; 08h: note select; BDh: no rhythm.
constexpr std::array<RegisterValue, 6> kInitFirstBank = {
    {{0x01, 0x20}, {0xB0, 0x11}, {0x04, 0x60}, {0x04, 0x80}, {0x08, 0x40}, {0xBD, 0x00}}};
// 104h: no four-operator pairs; 105h: OPL3 mode.
constexpr std::array<RegisterValue, 2> kInitSecondBank = {{{0x04, 0x00}, {0x05, 0x01}}};
constexpr std::array<RegisterValue, 3> kResetFirstBank = {
    {{0x01, 0x20}, {0x04, 0x60}, {0x04, 0x80}}};
constexpr RegisterValue kOpl3ModeOff = {0x05, 0x00};

// The start-up voice; `operatorRegister` is false for the channel registers A0h and C0h.
struct VoiceRegister {
    uint8_t reg;
    uint8_t value;
    bool operatorRegister;
};
constexpr std::array<VoiceRegister, 12> kDefaultVoice = {{
    {0x20, 0x01, true},
    {0x40, 0x10, true},
    {0x60, 0xF0, true},
    {0x80, 0x77, true},
    {0x23, 0x01, true},
    {0x43, 0x00, true},
    {0x63, 0xF0, true},
    {0x83, 0x77, true},
    {0xA0, 0x00, false},
    {0xC0, 0x01, false},
    {0xE0, 0x01, true},
    {0xE3, 0x01, true},
}};
constexpr int kFirstBankChannels = 9;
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
    for (int channel = 1; channel <= kFirstBankChannels; ++channel) {
        const uint8_t op = operatorOffset(channel);
        const auto ch = static_cast<uint8_t>(channel - 1);
        for (const auto& v : kDefaultVoice)
            writeBank0(static_cast<uint8_t>(v.reg + (v.operatorRegister ? op : ch)), v.value);
    }
}

} // namespace marvolt
