// Limits of the song files the tracker reads.
#pragma once
#include <cstddef>

namespace marvolt {

// A file above this size is not read (our writer's largest file is 452,834 bytes).
inline constexpr size_t kLargestSongFile = size_t{16} << 20;

} // namespace marvolt
