// uploadToTracksPlaying.
#include "tracker/instruments/instrument_upload.h"

#include <array>

#include "platform/machine.h"
#include "tracker/sound/replay.h"

namespace marvolt {

void uploadToTracksPlaying(Replay& replay, int slot) {
    std::array<bool, kTracks + 1> playing{};
    {
        pc::InterruptsOff lock(replay.machine()); // the tick changes the tracks' instruments
        for (int t = 1; t <= kTracks; ++t)
            playing[static_cast<size_t>(t)] =
                replay.state.tracks[static_cast<size_t>(t)].instrument == slot;
    }
    for (int t = 1; t <= kTracks; ++t)
        if (playing[static_cast<size_t>(t)])
            replay.loadInstrument(slot, replay.song().track(t).channel, t);
}

} // namespace marvolt
