// The writes of a board's reset and set-up.
#include "platform/serial/board_set_up.h"

#include "platform/opl/opl_registers.h"

namespace pc {

namespace {

constexpr uint8_t kOperatorRowLength = 0x16; // operator offsets 00h..15h

// The registers a bank has, other than its key registers and (bank 1) the chip-wide two.
std::vector<uint8_t> settingRegisters(uint8_t bank) {
    std::vector<uint8_t> regs;
    if (bank == 0)
        for (uint8_t reg : {opl::kTest, opl::kTimer1Count, opl::kTimer2Count, opl::kTimerControl,
                            opl::kNoteSelectControl})
            regs.push_back(reg);
    for (uint8_t group : opl::kOperatorRegisters)
        for (uint8_t offset = 0; offset < kOperatorRowLength; ++offset)
            if (offset % 8 < 6) regs.push_back(static_cast<uint8_t>(group + offset));
    for (uint8_t group : {opl::kFrequencyLow, opl::kFeedbackConnection})
        for (int channel = 0; channel < opl::kChannelsPerBank; ++channel)
            regs.push_back(static_cast<uint8_t>(group + channel));
    return regs;
}

std::vector<uint8_t> keyRegisters(uint8_t bank) {
    std::vector<uint8_t> regs;
    for (int channel = 0; channel < opl::kChannelsPerBank; ++channel)
        regs.push_back(static_cast<uint8_t>(opl::kKeyOnBlock + channel));
    if (bank == 0) regs.push_back(opl::kRhythm);
    return regs;
}

int bankCount(OplChipType chip) {
    return chip == OplChipType::Opl3 ? 2 : 1;
}

} // namespace

std::vector<BoardWrite> resetWrites(OplChipType chip) {
    std::vector<BoardWrite> writes;
    if (chip == OplChipType::Opl3) writes.push_back({1, opl::kOpl3Mode, 1});
    for (int bank = 0; bank < bankCount(chip); ++bank)
        for (uint8_t reg : keyRegisters(static_cast<uint8_t>(bank)))
            writes.push_back({static_cast<uint8_t>(bank), reg, 0});
    for (int bank = 0; bank < bankCount(chip); ++bank)
        for (uint8_t reg : settingRegisters(static_cast<uint8_t>(bank)))
            writes.push_back({static_cast<uint8_t>(bank), reg, 0});
    if (chip == OplChipType::Opl3) {
        writes.push_back({1, opl::kFourOperatorEnable, 0});
        writes.push_back({1, opl::kOpl3Mode, 0});
    }
    return writes;
}

std::vector<BoardWrite> imageWrites(const RegisterImage& image, OplChipType chip) {
    std::vector<BoardWrite> writes;
    const auto add = [&](int bank, uint8_t reg) {
        writes.push_back({static_cast<uint8_t>(bank), reg, image[size_t(bank) << 8 | reg]});
    };
    if (chip == OplChipType::Opl3) {
        add(1, opl::kOpl3Mode);
        add(1, opl::kFourOperatorEnable);
    }
    for (int bank = 0; bank < bankCount(chip); ++bank)
        for (uint8_t reg : settingRegisters(static_cast<uint8_t>(bank))) add(bank, reg);
    for (int bank = 0; bank < bankCount(chip); ++bank)
        for (uint8_t reg : keyRegisters(static_cast<uint8_t>(bank))) add(bank, reg);
    return writes;
}

} // namespace pc
