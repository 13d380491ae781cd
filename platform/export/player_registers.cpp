// The register map of the OPL3, drawn as data:
//
//   both banks   20h-35h 40h-55h 60h-75h 80h-95h E0h-F5h  operators, at offsets 00-05 08-0D 10-15
//                A0h-A8h B0h-B8h C0h-C8h                  channels 0..8
//   bank 0       01h test/waveform enable, 02h 03h 04h timers, 08h note select, BDh depth/rhythm
//   bank 1       04h four-operator pairs, 05h OPL3 mode
#include "platform/export/player_registers.h"

#include <array>

namespace pc {

namespace {
constexpr std::array<uint8_t, 5> kOperatorGroups = {0x20, 0x40, 0x60, 0x80, 0xE0};
constexpr std::array<uint8_t, 3> kChannelGroups = {0xA0, 0xB0, 0xC0};
constexpr uint8_t kChannelsPerBank = 9;
constexpr uint8_t kOperatorSpan = 0x16; // offsets 00h..15h, with gaps at 06h, 07h, 0Eh, 0Fh
constexpr std::array<uint8_t, 6> kBank0Singles = {0x01, 0x02, 0x03, 0x04, 0x08, 0xBD};
constexpr std::array<uint8_t, 2> kBank1Singles = {0x04, 0x05};
constexpr uint8_t kOutputA = 0x10, kOutputB = 0x20;

bool isOperatorRegister(uint8_t reg) {
    for (uint8_t group : kOperatorGroups) {
        if (reg < group || reg >= group + kOperatorSpan) continue;
        const int offset = (reg - group) & 0x07;
        return offset <= 5;
    }
    return false;
}

bool isChannelRegister(uint8_t reg) {
    for (uint8_t group : kChannelGroups)
        if (reg >= group && reg < group + kChannelsPerBank) return true;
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
    if (reg < 0xC0 || reg >= 0xC0 + kChannelsPerBank) return value;
    const auto a = static_cast<uint8_t>(value & kOutputA),
               b = static_cast<uint8_t>(value & kOutputB);
    return static_cast<uint8_t>((value & ~(kOutputA | kOutputB)) | (a << 1) | (b >> 1));
}

std::optional<OplWrite> forOtherPlayers(const OplWrite& write) {
    if (!isChipRegister(write.bank, write.reg)) return std::nullopt;
    OplWrite w = write;
    w.value = withOutputsExchanged(w.reg, w.value);
    return w;
}

} // namespace pc
