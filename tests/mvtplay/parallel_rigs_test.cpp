// Rigs share nothing: two songs rendered at the same time on two threads give the register
// writes and sound each gives alone.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "mvtplay/playback_rig.h"
#include "tests/mvtplay/tiny_song.h"

namespace marvolt {
namespace {

struct Rendered {
    std::vector<pc::OplWrite> writes;
    std::vector<int16_t> frames;
};

// The song's first `ticks` ticks: every register write, and the chip's sound after each tick.
Rendered render(const std::vector<uint8_t>& song, bool opl2, int ticks) {
    mvtplay::RigSettings settings;
    settings.opl2 = opl2;
    settings.logWrites = true;
    mvtplay::PlaybackRig rig(song, settings);
    rig.start();
    Rendered out;
    std::vector<int16_t> buffer(2 * 256);
    for (int i = 0; i < ticks && rig.tick(); ++i) {
        for (const pc::OplWrite& w : rig.card()->takeLog()) out.writes.push_back(w);
        rig.card()->render(buffer.data(), buffer.size() / 2);
        out.frames.insert(out.frames.end(), buffer.begin(), buffer.end());
    }
    return out;
}

TEST(ParallelRigs, RenderAsTheyDoAlone) {
    testing::TinySong fast(2, {0, 1});
    fast.effect(0, 3, 8, 0x44); // vibrato, so that the ticks between rows write too
    testing::TinySong slow(5, {2, 0});
    const auto fastBytes = fast.bytes(), slowBytes = slow.bytes();
    constexpr int kTicks = 300;
    const Rendered fastAlone = render(fastBytes, false, kTicks);
    const Rendered slowAlone = render(slowBytes, true, kTicks);
    ASSERT_NE(fastAlone.writes, slowAlone.writes);

    Rendered fastTogether, slowTogether;
    {
        std::jthread a([&] { fastTogether = render(fastBytes, false, kTicks); });
        std::jthread b([&] { slowTogether = render(slowBytes, true, kTicks); });
    }
    EXPECT_EQ(fastTogether.writes, fastAlone.writes);
    EXPECT_EQ(slowTogether.writes, slowAlone.writes);
    EXPECT_EQ(fastTogether.frames, fastAlone.frames);
    EXPECT_EQ(slowTogether.frames, slowAlone.frames);
}

} // namespace
} // namespace marvolt
