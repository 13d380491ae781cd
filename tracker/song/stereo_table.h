// The C0h output bits of the three stereo positions, from the song's stereo switch and the
// tracker's flip setting.
#pragma once
#include <array>
#include <cstdint>

#include "platform/opl/speakers.h"

namespace marvolt {

// Stereo: positions 0, 1, 2 go to the left speaker, both, the right speaker (flipped: right,
// both, left); a mono song plays every position on both outputs.
inline constexpr std::array<uint8_t, 3> stereoTable(bool stereo, bool flip) {
    constexpr uint8_t left = opl::kLeftSpeaker, right = opl::kRightSpeaker, both = left | right;
    if (!stereo) return {both, both, both};
    return flip ? std::array<uint8_t, 3>{right, both, left}
                : std::array<uint8_t, 3>{left, both, right};
}

} // namespace marvolt
