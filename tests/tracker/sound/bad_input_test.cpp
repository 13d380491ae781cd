// Songs of arbitrary bytes play without a crash or an out-of-bounds access (run under the
// sanitizers), and the replay's invariants hold throughout.
#include <functional>
#include <random>

#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/sound/replay.h"

namespace marvolt {
namespace {

class BadInputTest : public testing::SoundTest {
  protected:
    std::mt19937 random_{20240611};
    uint8_t byte() { return static_cast<uint8_t>(random_()); }

    void randomSong() {
        for (auto& p : song().patterns)
            for (Cell& c : p->cells) c = {byte(), byte(), byte(), byte(), byte()};
        for (uint8_t& entry : song().orderList) entry = random_() % 2 ? byte() : byte() % kPatterns;
        for (int t = 1; t <= kTracks; ++t) {
            TrackSetup& setup = song().track(t);
            setup.channel = byte();
            setup.kind = byte();
            setup.stereoPos = byte();
            setup.enabled = random_() % 4 != 0;
        }
        for (int slot = 0; slot <= kInstrumentSlots; ++slot) {
            Instrument& in = song().instrument(slot);
            for (uint8_t* reg : {&in.mod20, &in.car20, &in.mod40, &in.car40, &in.mod60, &in.car60,
                                 &in.mod80, &in.car80, &in.modE0, &in.carE0, &in.fbConnection})
                *reg = byte();
        }
        song().settings.initialSpeed = byte() % 4;
    }

    void expectSaneReplay() {
        const ReplayState& r = replay();
        EXPECT_GE(r.cellIndex, 1);
        EXPECT_LE(r.cellIndex, kCellsPerPattern + 1);
        EXPECT_LT(r.playRow, 64 + kTracks);
        if (r.playing) {
            EXPECT_NE(r.pattern, nullptr);
        }
    }
};

TEST_F(BadInputTest, RandomSongsPlay) {
    replay_.installTimer();
    for (int round = 0; round < 6; ++round) {
        randomSong();
        const uint8_t orderIndex = byte();
        const auto currentPattern = static_cast<uint8_t>(byte() % kPatterns);
        const std::array<std::function<void()>, 4> start = {
            [&] { replay_.playSong(); }, [&] { replay_.restartSong(); },
            [&] { replay_.playFromOrder(orderIndex); },
            [&] { replay_.playPattern(currentPattern); }};
        start[static_cast<size_t>(round % 4)]();
        for (int tick = 0; tick < 3000; ++tick) {
            machine_.advanceTicks(1);
            if (tick % 500 == 0) expectSaneReplay();
            if (!replay().playing) replay_.playPattern(currentPattern);
        }
        replay_.stopPlay();
        writes();
    }
}

TEST_F(BadInputTest, OrderListOfOnlyEmptyEntries) {
    replay_.installTimer();
    replay_.playSong();
    EXPECT_FALSE(replay().playing);
    // A jump from the last row of a looped Pattern to an empty entry: the Pattern plays once
    // more, then the song ends and, with no Pattern at entry 0, stops.
    song().pattern(0).at(1, kRows - 1) = {kEmpty, kEmpty, kEmpty, 2, 0x40};
    replay().speedCounter = 1;
    song().settings.initialSpeed = 0;
    replay_.playPattern(0);
    machine_.advanceTicks(kRows);
    EXPECT_TRUE(replay().playing);
    EXPECT_EQ(replay().playOrder, 0x40);
    machine_.advanceTicks(kRows);
    EXPECT_FALSE(replay().playing);
}

TEST_F(BadInputTest, ForegroundCallsWithValuesOutOfRange) {
    // Slot 250 reads slot 1.
    replay_.previewNote(0x41, 1, 1, 250, 0);
    replay_.loadInstrument(0, 1, 1);
    replay_.loadInstrument(101, 1, 1);
    replay_.loadInstrument(1, 25, 1);
    EXPECT_EQ(writes().size(), 15u); // only the preview, from slot 1 at volume 0
    replay_.playPattern(200);        // no such Pattern: stays stopped
    EXPECT_FALSE(replay().playing);
}

} // namespace
} // namespace marvolt
