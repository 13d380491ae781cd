// Converting sample counts between rates without drift: always from the absolute position.
#pragma once
#include <cstdint>

namespace pc {

// The whole number of `toRate` units that have passed at `samples` frames of `fromRate`.
inline constexpr uint64_t rescaleSamples(uint64_t samples, uint32_t fromRate, uint32_t toRate) {
    // 128-bit product: a day of samples times 1000 is far below 2^64, but stay safe for any input.
    return static_cast<uint64_t>(static_cast<unsigned __int128>(samples) * toRate / fromRate);
}

} // namespace pc
