// A rig reloaded with another song plays it as a new rig does: nothing of the song before (its
// notes on the chip, the replay's place, a jump, a pause) reaches the next one.
#include <gtest/gtest.h>

#include <vector>

#include "mvtplay/playback_rig.h"
#include "tests/mvtplay/tiny_song.h"
#include "tracker/song/song_decoder.h"

namespace marvolt {
namespace {

// A write without its tick: the machine's clock goes on across a reload.
struct Write {
    uint8_t bank, reg, value;
    uint64_t sample;
    bool operator==(const Write&) const = default;
};

struct Rendered {
    std::vector<Write> writes;
    std::vector<int16_t> frames;
    uint64_t ticks = 0;
};

// From the start: every register write and the chip's sound after each of `ticks` ticks.
Rendered play(mvtplay::PlaybackRig& rig, int ticks) {
    Rendered out;
    EXPECT_TRUE(rig.start());
    std::vector<int16_t> buffer(2 * 64);
    for (int i = 0; i < ticks && rig.tick(); ++i) {
        rig.card()->render(buffer.data(), buffer.size() / 2);
        out.frames.insert(out.frames.end(), buffer.begin(), buffer.end());
    }
    for (const pc::OplWrite& w : rig.card()->takeLog())
        out.writes.push_back({w.bank, w.reg, w.value, w.sample});
    out.ticks = rig.position().ticks;
    return out;
}

Song decoded(const testing::TinySong& song) {
    Song s = std::move(*makeNewSong());
    decodeSong(song.bytes(), s);
    return s;
}

TEST(ReloadedRig, PlaysTheNextSongAsANewRig) {
    testing::TinySong first(2, {0, 1});
    first.effect(0, 3, 8, 0x44); // vibrato: the chip is busy between rows
    testing::TinySong next(5, {2, 0});
    next.song().settings.stereo = false;
    next.effect(2, 1, 8, 0x23);
    constexpr int kTicks = 200;
    for (const bool opl2 : {false, true}) {
        mvtplay::RigSettings settings;
        settings.opl2 = opl2;
        settings.logWrites = true;
        mvtplay::RigSettings flipped = settings;
        flipped.flipStereo = true;
        mvtplay::PlaybackRig fresh(decoded(next), flipped);
        const Rendered alone = play(fresh, kTicks);

        mvtplay::PlaybackRig reused(decoded(first), settings);
        reused.start();
        for (int i = 0; i < 70; ++i) {
            reused.tick();
            if (i == 30) reused.jump(+1);
        }
        reused.setPaused(true); // left paused and in the middle of a note
        reused.reload(decoded(next), true);
        const Rendered again = play(reused, kTicks);

        EXPECT_EQ(again.ticks, alone.ticks) << opl2;
        EXPECT_EQ(again.writes, alone.writes) << opl2;
        EXPECT_EQ(again.frames, alone.frames) << opl2;
        EXPECT_EQ(reused.song().settings.positionBits, fresh.song().settings.positionBits);
    }
}

} // namespace
} // namespace marvolt
