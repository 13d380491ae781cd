// Packed pattern bytes -> the Cells of one Pattern, never writing outside its 64 rows and 18
// tracks.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "tracker/song/song.h"

namespace marvolt {

// Unpacks into `pattern` (expected empty). Returns "" when the bytes were all well formed,
// otherwise what was wrong with the first bad part ("runs past row 63", "names track 19",
// ...); well-formed cells around a bad one are still taken, nothing after row 63 is.
std::string unpackPattern(std::span<const uint8_t> packed, Pattern& pattern);

} // namespace marvolt
