// The register map of the OPL3, drawn as data:
//
//   both banks   20h-35h 40h-55h 60h-75h 80h-95h E0h-F5h  operators, at offsets 00-05 08-0D 10-15
//                A0h-A8h B0h-B8h C0h-C8h                  channels 0..8
//   bank 0       01h test/waveform enable, 02h 03h 04h timers, 08h note select, BDh depth/rhythm
//   bank 1       04h four-operator pairs, 05h OPL3 mode
#include "platform/export/player_registers.h"

#include <array>

#include "platform/opl/opl_registers.h"

namespace pc {

namespace {
constexpr std::array<uint8_t, 3> kChannelGroups = {opl::kFrequencyLow, opl::kKeyOnBlock,
                                                   opl::kFeedbackConnection};
// Offsets 00h..15h, with gaps at 06h, 07h, 0Eh, 0Fh: each row of eight holds six operators.
constexpr int kOperatorSpan = opl::kOperatorOffsets.back() + opl::kCarrierOffset + 1;
constexpr int kOperatorRow = 8, kOperatorsInRow = 6;
constexpr std::array<uint8_t, 6> kBank0Singles = {
    opl::kTest,         opl::kTimer1Count,       opl::kTimer2Count,
    opl::kTimerControl, opl::kNoteSelectControl, opl::kRhythm};
constexpr std::array<uint8_t, 2> kBank1Singles = {opl::kFourOperatorEnable, opl::kOpl3Mode};

bool isOperatorRegister(uint8_t reg) {
    for (uint8_t group : opl::kOperatorRegisters) {
        if (reg < group || reg >= group + kOperatorSpan) continue;
        return (reg - group) % kOperatorRow < kOperatorsInRow;
    }
    return false;
}

bool inChannelGroup(uint8_t reg, uint8_t group) {
    return reg >= group && reg < group + opl::kChannelsPerBank;
}

bool isChannelRegister(uint8_t reg) {
    for (uint8_t group : kChannelGroups)
        if (inChannelGroup(reg, group)) return true;
    return false;
}

template <size_t N> bool isOneOf(uint8_t reg, const std::array<uint8_t, N>& list) {
    for (uint8_t r : list)
        if (r == reg) return true;
    return false;
}
} // namespace

bool isChipRegister(uint8_t bank, uint8_t reg) {
    if (isOperatorRegister(reg) || isChannelRegister(reg)) return true;
    return bank == 0 ? isOneOf(reg, kBank0Singles) : isOneOf(reg, kBank1Singles);
}

uint8_t withOutputsExchanged(uint8_t reg, uint8_t value) {
    if (!inChannelGroup(reg, opl::kFeedbackConnection)) return value;
    const bool a = (value & opl::kOutputA) != 0, b = (value & opl::kOutputB) != 0;
    return static_cast<uint8_t>((value & ~opl::kOutputsAB) | (a ? opl::kOutputB : 0) |
                                (b ? opl::kOutputA : 0));
}

std::optional<OplWrite> forOtherPlayers(const OplWrite& write) {
    if (!isChipRegister(write.bank, write.reg)) return std::nullopt;
    OplWrite w = write;
    w.value = withOutputsExchanged(w.reg, w.value);
    return w;
}

} // namespace pc
