// The Replay's construction and the look-ups it shares with the shell.
#include "tracker/sound/replay.h"

namespace marvolt {

Replay::Replay(pc::Machine& machine, Song& song) : machine_(machine), song_(song) {}

uint8_t cellVolumeAt(const Song& song, int pattern, int track, int row) {
    if (pattern < 0 || pattern >= kPatterns || !song.patterns[static_cast<size_t>(pattern)])
        return 0;
    if (track < 1 || track > kTracks || row < 0 || row >= kRows) return 0;
    return song.patterns[static_cast<size_t>(pattern)]->at(track, row).volume;
}

} // namespace marvolt
