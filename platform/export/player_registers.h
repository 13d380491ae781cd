// The register stream as other OPL players take it: only registers the chip has, and register
// C0h..C8h with its two output bits exchanged, because those players send output A to the left
// while our card sends opl::kLeftSpeaker (output B) there. Shared by the DRO and VGM exporters,
// so that a listener hears the same sides in both.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/opl/opl_card.h"

namespace pc {

// Whether register `reg` of bank 0 or 1 exists on an OPL3 (the clearing loops of the tracker
// also write the gaps between the register groups, which do nothing on a chip).
bool isChipRegister(uint8_t bank, uint8_t reg);
// C0h..C8h of either bank with outputs A and B exchanged; every other register unchanged.
uint8_t withOutputsExchanged(uint8_t reg, uint8_t value);
// The write as it goes into an exported file, or nothing for a register the chip lacks.
std::optional<OplWrite> forOtherPlayers(const OplWrite& write);

} // namespace pc
