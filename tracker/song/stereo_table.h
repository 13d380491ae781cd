// The C0h output bits of the three stereo positions, from the song's stereo switch and the
// tracker's flip setting.
#pragma once
#include <array>
#include <cstdint>

#include "common/opl/opl_registers.h"

namespace marvolt {

// Stereo: positions 0, 1, 2 go to output B, both, output A (flipped: A, both, B);
// a mono song plays every position on both outputs.
inline constexpr std::array<uint8_t, 3> stereoTable(bool stereo, bool flip) {
    constexpr uint8_t a = opl::kOutputLeft, b = opl::kOutputRight, both = a | b;
    if (!stereo) return {both, both, both};
    return flip ? std::array<uint8_t, 3>{a, both, b} : std::array<uint8_t, 3>{b, both, a};
}

} // namespace marvolt
