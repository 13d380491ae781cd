// Which sound card the user configured: read from the BLASTER environment variable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/opl/opl_card.h"

namespace pc {

struct CardConfig {
    OplChipType type = OplChipType::Opl3;
    uint16_t extraBase = 0; // a second base the card also answers at; 0 for none
};

// "A" field: the extra base, read exactly as the tracker reads it (the last "A" or "a" wins; up
// to three characters after it, hexadecimal by position, a non-hex character counting nothing),
// so the card answers where the programs will look. "T" field (the last one): 1, 2 and 3 are
// OPL2-only cards; 4 and above, no T, or no BLASTER, an OPL3. Any content is accepted.
CardConfig cardConfigFromBlaster(const std::optional<std::string>& blaster);

} // namespace pc
