// The chip's port as taken from BLASTER, and what the detection found.
#pragma once
#include <cstdint>

namespace marvolt {

struct OplPort {
    uint16_t indexPort = 0x388;
    uint16_t dataPort = 0x389;
    uint16_t portLabel = 388; // the hex digits read as decimal, for messages
};

struct SoundFlags {
    bool soundPresent = false;
    bool opl3Present = false;
};

} // namespace marvolt
