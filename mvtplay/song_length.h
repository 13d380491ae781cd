// A song's length found by running its replay without sound: the same ticks as a render or a
// live play of the same song and settings, only much faster. A looping song is run only until
// its passes are seen to repeat, so that many loops of a long song cost no more than one or two.
#pragma once
#include <cstdint>
#include <span>

#include "mvtplay/end_rule.h"
#include "mvtplay/playback_rig.h"

namespace marvolt::mvtplay {

struct SongLength {
    bool playable = false;
    uint64_t ticks = 0;   // of all passes asked for, within the tick limit
    uint64_t samples = 0; // at the chip's rate: where a render ends
    double ticksPerSecond = 0;
    SongEnd end = SongEnd::None; // None when the tick limit came first
    uint8_t returnOrder = 0;     // for Loop: the entry the song returns to

    double seconds() const {
        return ticksPerSecond > 0 ? static_cast<double>(ticks) / ticksPerSecond : 0;
    }
};

// `settings.withCard` and `logWrites` are ignored: nothing is heard or recorded.
SongLength measureSong(std::span<const uint8_t> songFile, RigSettings settings);

} // namespace marvolt::mvtplay
