// The demo song's source: in the text form's own layout, using what it is there to show, and
// about one to two minutes long when the tracker's replay plays it.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_equality.h"
#include "tracker/song/song_text.h"

namespace marvolt {
namespace {

std::string demoText() {
    std::ifstream in(std::string(MARVOLT_SOURCE_DIR) + "/data/demo_song.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<Song> demoSong() {
    SongTextError error;
    auto song = songFromText(demoText(), error);
    EXPECT_TRUE(song) << "line " << error.line << ": " << error.message;
    return song;
}

TEST(DemoSongTest, IsWrittenInTheCanonicalForm) {
    const auto song = demoSong();
    ASSERT_TRUE(song);
    EXPECT_EQ(songToText(*song), demoText());
}

TEST(DemoSongTest, UsesFourOperatorPairsStereoPositionsAndMostEffects) {
    const auto song = demoSong();
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->settings.opl3);
    EXPECT_TRUE(song->settings.stereo);
    EXPECT_GE(std::popcount(song->settings.fourOpMask), 2);
    std::set<int> positions, effects;
    for (int p = 0; p < kPatterns; ++p)
        for (const Cell& c : song->pattern(p).cells) {
            if (c.effect != 0) effects.insert(c.effect);
        }
    for (int t = 1; t <= kTracks; ++t) {
        bool plays = false;
        for (int p = 0; p < kPatterns; ++p)
            for (int row = 0; row < kRows; ++row)
                plays = plays || song->pattern(p).at(t, row).note < 0xF0;
        if (plays) positions.insert(song->track(t).stereoPos);
    }
    EXPECT_EQ(positions, (std::set<int>{0, 1, 2}));
    EXPECT_GE(effects.size(), 15u); // of the 17 commands that do something
}

class DemoSongPlayTest : public testing::SoundTest {};

TEST_F(DemoSongPlayTest, PlaysAboutOneAndAHalfMinutes) {
    const auto demo = demoSong();
    ASSERT_TRUE(demo);
    ASSERT_EQ(decodeSong(encodeSong(*demo), song()).outcome, DecodeOutcome::Loaded);
    replay_.installTimer();
    replay_.playSong();
    ASSERT_TRUE(replay().playing);
    constexpr uint32_t kTicksPerSecond = 50, kLongest = 120 * kTicksPerSecond;
    uint32_t ticks = 0;
    uint8_t furthest = 0;
    while (ticks < kLongest) {
        machine_.advanceTicks(1);
        ++ticks;
        if (replay().playOrder > furthest) furthest = replay().playOrder;
        if (furthest > 0 && replay().playOrder == 0) break; // back at the start: the song's end
    }
    replay_.removeTimer();
    EXPECT_EQ(furthest, storedOrderLength(song()) - 1);
    EXPECT_GE(ticks, 60 * kTicksPerSecond);
    EXPECT_LT(ticks, kLongest);
}

} // namespace
} // namespace marvolt
