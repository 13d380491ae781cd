// The length of many passes counted from the first one or two: for songs full of speed
// changes, jumps and breaks it is what ticking every pass gives, to the tick, with the same end
// and return entry; and a long song with many loops is measured in the time of one pass.
#include "mvtplay/song_length.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "tests/mvtplay/tiny_song.h"
#include "tracker/sound/effect_tables.h"

namespace marvolt::testing {
namespace {

using mvtplay::RigSettings;
using mvtplay::SongLength;

// Every pass ticked, as the render does it.
SongLength tickedLength(const std::vector<uint8_t>& bytes, RigSettings settings) {
    settings.withCard = false;
    mvtplay::PlaybackRig rig(bytes, settings);
    SongLength length;
    if (!rig.start()) return length;
    while (rig.tick()) {
    }
    length.ticks = rig.rule().ticks();
    length.end = rig.rule().end();
    length.returnOrder = rig.rule().returnOrder();
    return length;
}

// Short songs whose timing changes from pass to pass: speed changes (also to 0), jumps to any
// entry, breaks to any row, and parameters of 0 that reuse the last one.
std::vector<uint8_t> timingSong(std::mt19937& rng) {
    const auto below = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    TinySong s(static_cast<uint8_t>(1 + below(5)), {});
    Song& song = s.song();
    const int entries = 1 + below(8);
    for (int i = 0; i < entries; ++i)
        song.orderList[static_cast<size_t>(i)] =
            below(8) == 0 ? kEmpty : static_cast<uint8_t>(below(4));
    song.orderList[0] = static_cast<uint8_t>(below(4));
    song.lastOrder = static_cast<uint8_t>(entries - 1);
    for (int p = 0; p < 4; ++p) {
        s.cell(p, 1, 0) = Cell{kNoteC4, 1, kEmpty, 0, 0};
        for (int n = below(6); n > 0; --n) {
            Cell& c = s.cell(p, 1 + below(kTracks), below(kRows));
            switch (below(4)) {
            case 0: c.effect = kEffectSpeed, c.param = static_cast<uint8_t>(below(5)); break;
            case 1:
                c.effect = kEffectJumpToOrder;
                c.param = below(6) == 0 ? 0xFF : static_cast<uint8_t>(below(entries + 2));
                break;
            case 2:
                c.effect = kEffectBreakToRow;
                c.param = below(6) == 0 ? 0xFF : static_cast<uint8_t>(below(70));
                break;
            default: c.effect = kEffectVibrato, c.param = static_cast<uint8_t>(rng()); break;
            }
        }
    }
    return s.bytes();
}

// Every number of passes, without and with a cap on the time played.
std::vector<RigSettings> passSettings() {
    std::vector<RigSettings> all;
    for (int passes : {1, 2, 3, 7}) {
        for (const std::optional<double> cap : {std::optional<double>{}, {2.5}}) {
            RigSettings settings;
            settings.passes = passes;
            settings.secondsLimit = cap;
            all.push_back(settings);
        }
    }
    return all;
}

struct Lengths {
    SongLength counted;
    SongLength ticked;
};

std::vector<Lengths> lengthsEveryWay(const std::vector<uint8_t>& bytes) {
    std::vector<Lengths> all;
    for (const RigSettings& settings : passSettings())
        all.push_back({mvtplay::measureSong(bytes, settings), tickedLength(bytes, settings)});
    return all;
}

// The cores this process may run on, which under taskset are fewer than the machine's.
unsigned coresToUse() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

TEST(SongLength, ManyPassesCountedAsTickedForSongsThatChangeTheirTiming) {
    std::mt19937 rng(12);
    std::vector<std::vector<uint8_t>> songs(300);
    for (std::vector<uint8_t>& bytes : songs) bytes = timingSong(rng);
    // Rigs share nothing, so the songs are measured on every core; they are checked in order.
    std::vector<std::vector<Lengths>> lengths(songs.size());
    std::atomic<size_t> next{0};
    {
        std::vector<std::jthread> workers;
        for (unsigned n = coresToUse(); n > 0; --n)
            workers.emplace_back([&] {
                for (size_t i = next++; i < songs.size(); i = next++)
                    lengths[i] = lengthsEveryWay(songs[i]);
            });
    }
    const std::vector<RigSettings> settings = passSettings();
    int looping = 0;
    for (size_t song = 0; song < songs.size(); ++song) {
        for (size_t way = 0; way < settings.size(); ++way) {
            const int passes = settings[way].passes;
            const auto& [counted, ticked] = lengths[song][way];
            ASSERT_EQ(counted.ticks, ticked.ticks) << "song " << song << ", " << passes;
            ASSERT_EQ(counted.end, ticked.end) << "song " << song << ", " << passes;
            if (ticked.end == mvtplay::SongEnd::Loop) {
                ASSERT_EQ(counted.returnOrder, ticked.returnOrder) << "song " << song;
                looping += passes == 7 && !settings[way].secondsLimit;
            }
        }
    }
    EXPECT_GT(looping, 100) << "most of the songs loop";
}

// Speed 255 on 16 entries: 16 x 64 x 255 ticks a pass, about 1 h 27 min; a thousand loops
// would be 261 million ticks to run.
TEST(SongLength, AThousandLoopsOfALongSongCostOnePass) {
    TinySong s(255, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    RigSettings settings;
    settings.passes = 1000;
    const SongLength length = mvtplay::measureSong(s.bytes(), settings);
    EXPECT_EQ(length.ticks, 1000ull * 16 * 64 * 255);
    EXPECT_EQ(length.end, mvtplay::SongEnd::Loop);
    EXPECT_EQ(length.samples, samplesForTicks(length.ticks));
}

} // namespace
} // namespace marvolt::testing
