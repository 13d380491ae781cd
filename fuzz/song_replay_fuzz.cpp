// libFuzzer target for a song as the replay plays it. Whatever the bytes decode to, the song is
// started as mvtplay starts it and played on the emulated card for a bounded number of ticks,
// with a sample rendered through the chip after each and the live player's order jumps taken
// from the input's last byte; the position stays inside the song and the ticks are counted as
// played. The input's size picks an OPL2 or OPL3 card and the stereo flip, so both are covered.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "fuzz/invariant.h"
#include "mvtplay/playback_rig.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_file_messages.h"
#include "tracker/song/song_reset.h"

namespace {

constexpr int kMostTicks = 500;      // ten seconds of song: two patterns at speed 4
constexpr size_t kFramesPerTick = 1; // a sample after every tick runs the chip on what it took
constexpr int kJumpEvery = 47;       // ticks between the live player's jumps

using marvolt::fuzzing::require;

// One rig per card type, reloaded with each input's song: setting the chip up again for every
// input cost more than playing the song.
marvolt::mvtplay::PlaybackRig& rigFor(marvolt::Song&& song,
                                      const marvolt::mvtplay::RigSettings& settings) {
    static std::array<std::unique_ptr<marvolt::mvtplay::PlaybackRig>, 2> rigs;
    std::unique_ptr<marvolt::mvtplay::PlaybackRig>& rig = rigs[settings.opl2 ? 1 : 0];
    if (rig)
        rig->reload(std::move(song), settings.flipStereo);
    else
        rig = std::make_unique<marvolt::mvtplay::PlaybackRig>(std::move(song), settings);
    return *rig;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace marvolt;
    const auto song = makeNewSong();
    if (refusesSong(decodeSong(std::span<const uint8_t>(data, size), *song).outcome)) return 0;
    mvtplay::RigSettings settings;
    settings.opl2 = size % 2 == 1;
    settings.flipStereo = size % 3 == 0;
    mvtplay::PlaybackRig& rig = rigFor(std::move(*song), settings);
    if (!rig.start()) return 0;
    const uint8_t jumps = size > 0 ? data[size - 1] : 0;
    std::vector<int16_t> sound(2 * kFramesPerTick);
    uint64_t played = 0;
    for (int tick = 0; tick < kMostTicks; ++tick) {
        if (tick % kJumpEvery == kJumpEvery - 1 && (jumps >> (tick / kJumpEvery % 8) & 1))
            rig.jump(jumps & 0x80 ? -1 : +1);
        if (!rig.tick()) break;
        ++played;
        rig.card()->render(sound.data(), kFramesPerTick);
        const mvtplay::PlayPosition p = rig.position();
        require(p.row < kRows, "the row inside the pattern");
        require(p.pattern == rig.song().orderList[p.order], "the pattern of the entry played");
        require(p.ticks == played, "every tick counted once");
    }
    rig.stopPlay();
    rig.card()->render(sound.data(), kFramesPerTick);
    return 0;
}
