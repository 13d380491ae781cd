// How long a test waits for a program it drives. Every wait ends as soon as what it waits for
// has happened, so the limit only ends a run that has already failed; it is generous because a
// loaded machine or a sanitizer's runtime can slow a program's start and its keys many times.
#pragma once
#include <chrono>

namespace marvolt::testing {

inline constexpr std::chrono::seconds kPatience{120};

} // namespace marvolt::testing
