// Comparing two Songs field by field, for round-trip checks in tests, tools and fuzzing.
#pragma once
#include <string>

#include "tracker/song/song.h"

namespace marvolt {

// "" when the Songs hold the same data in every field but `modified`; otherwise the name of
// the first field that differs ("pattern 3 row 5 track 2", "instrument 7", ...).
std::string firstDifference(const Song& a, const Song& b);

} // namespace marvolt
