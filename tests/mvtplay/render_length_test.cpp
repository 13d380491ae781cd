// Where a render ends: at the wrap to the first entry, at a jump back to an entry already played,
// where the replay stops by itself, after N passes, or at the time cap; the render's length
// is the song's ticks on the sample.
#include <gtest/gtest.h>

#include <functional>

#include "tests/mvtplay/mvtplay_run.h"

namespace marvolt::testing {
namespace {

struct LengthCase {
    const char* what;
    std::function<TinySong()> song;
    uint64_t ticks;     // of one pass
    const char* ending; // how --info names the end
};

TinySong songWith(uint8_t speed, std::initializer_list<uint8_t> orders,
                  const std::function<void(TinySong&)>& edit = {}) {
    TinySong s(speed, orders);
    if (edit) edit(s);
    return s;
}

const LengthCase kCases[] = {
    {"one pattern, wrap", [] { return songWith(3, {0}); }, 64 * 3, "returns to order 0"},
    {"two patterns, wrap",
     [] {
         return songWith(4, {0, 1});
     },
     128 * 4, "returns to order 0"},
    {"jump back from row 15 of the third entry",
     [] {
         return songWith(2, {0, 1, 2}, [](TinySong& s) { s.effect(2, 15, kEffectJump, 0); });
     },
     (64 + 64 + 16) * 2, "returns to order 0"},
    {"jump back to the second entry",
     [] {
         return songWith(2, {0, 1, 2}, [](TinySong& s) { s.effect(2, 0, kEffectJump, 1); });
     },
     (64 + 64 + 1) * 2, "returns to order 1"},
    {"an entry jumping to itself: an endless loop",
     [] { return songWith(3, {0}, [](TinySong& s) { s.effect(0, 0, kEffectJump, 0); }); }, 1 * 3,
     "returns to order 0"},
    {"a jump forward skips an entry",
     [] {
         return songWith(2, {0, 1, 2}, [](TinySong& s) { s.effect(0, 0, kEffectJump, 2); });
     },
     (1 + 64) * 2, "returns to order 0"},
    {"a break to row 32 of the next entry",
     [] {
         return songWith(2, {0, 1}, [](TinySong& s) { s.effect(0, 0, kEffectBreak, 0x20); });
     },
     (1 + 32) * 2, "returns to order 0"},
    {"a break into the song's end stops the replay",
     [] { return songWith(5, {0}, [](TinySong& s) { s.effect(0, 9, kEffectBreak, 0); }); }, 10 * 5,
     "then stops"},
    {"a song starting at a later entry stops at its end",
     [] {
         return songWith(3, {kEmpty, 1});
     },
     64 * 3, "then stops"},
};

class RenderLength : public MvtplayTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(RenderLength, IsTheSongsTicksOnTheSample) {
    const LengthCase& c = GetParam();
    const std::string song = c.song().save(dir_, "song.mvt");
    const RunResult info = run({"--info", song});
    EXPECT_EQ(info.code, 0) << info.err;
    EXPECT_NE(info.out.find("(" + std::to_string(c.ticks) + " ticks)"), std::string::npos)
        << info.out;
    EXPECT_NE(info.out.find(c.ending), std::string::npos) << info.out;

    const RunResult r = run({"-o", dir_.file("out.wav"), song});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(wavFrames("out.wav"), samplesForTicks(c.ticks));
}

INSTANTIATE_TEST_SUITE_P(Songs, RenderLength, ::testing::ValuesIn(kCases));

TEST_F(MvtplayTest, TwoLoopsPlayTheSongTwice) {
    const std::string song = songWith(2, {0, 1, 2}, [](TinySong& s) {
                                 s.effect(2, 15, kEffectJump, 0);
                             }).save(dir_, "song.mvt");
    ASSERT_EQ(run({"--loops", "2", "-o", dir_.file("out.wav"), song}).code, 0);
    EXPECT_EQ(wavFrames("out.wav"), samplesForTicks(2 * (64 + 64 + 16) * 2));
}

TEST_F(MvtplayTest, LoopsDoNotRestartASongThatStops) {
    const std::string song = songWith(5, {0}, [](TinySong& s) {
                                 s.effect(0, 9, kEffectBreak, 0);
                             }).save(dir_, "song.mvt");
    ASSERT_EQ(run({"--loops=3", "-o", dir_.file("out.wav"), song}).code, 0);
    EXPECT_EQ(wavFrames("out.wav"), samplesForTicks(10 * 5));
}

TEST_F(MvtplayTest, SecondsCapTheLengthToTheSample) {
    const std::string song = songWith(6, {0, 1}).save(dir_, "song.mvt");
    ASSERT_EQ(run({"--seconds=1.5", "-o", dir_.file("out.wav"), song}).code, 0);
    EXPECT_EQ(wavFrames("out.wav"), 74574u); // 1.5 * 49716
    const RunResult info = run({"--info", "--seconds=1.5", song});
    EXPECT_NE(info.out.find("cut at the time limit"), std::string::npos) << info.out;
}

TEST_F(MvtplayTest, AnotherRateKeepsTheDuration) {
    const std::string song = songWith(3, {0}).save(dir_, "song.mvt");
    ASSERT_EQ(run({"--rate=44100", "-o", dir_.file("out.wav"), song}).code, 0);
    EXPECT_EQ(wavFrames("out.wav"), (samplesForTicks(64 * 3) * 44100 + 49716 / 2) / 49716);
}

} // namespace
} // namespace marvolt::testing
