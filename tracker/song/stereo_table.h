// The C0h output bits of the three stereo positions, from the song's stereo switch and the
// tracker's flip setting.
#pragma once
#include <array>
#include <cstdint>

namespace marvolt {

// Stereo: positions 0, 1, 2 go to output B, both, output A (flipped: A, both, B);
// a mono song plays every position on both outputs.
inline constexpr std::array<uint8_t, 3> stereoTable(bool stereo, bool flip) {
    if (!stereo) return {0x30, 0x30, 0x30};
    return flip ? std::array<uint8_t, 3>{0x10, 0x30, 0x20}
                : std::array<uint8_t, 3>{0x20, 0x30, 0x10};
}

} // namespace marvolt
