// A broken invariant ends the fuzz run with a crash libFuzzer reports, naming what broke.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace marvolt::fuzzing {

inline void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace marvolt::fuzzing
