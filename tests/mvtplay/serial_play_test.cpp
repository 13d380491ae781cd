// mvtplay --serial on a pseudo-terminal standing in for the board: what arrives against the
// register log of the same song, on the song's time; a board unplugged mid-song; ports that are
// no board.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "mvtplay/playback_rig.h"
#include "platform/serial/board_set_up.h"
#include "platform/serial/register_change_rule.h"
#include "tests/mvtplay/mvtplay_run.h"
#include "tests/support/pty_board.h"

namespace marvolt {
namespace {

using testing::PtyBoard;
using Clock = std::chrono::steady_clock;

// Two short patterns, a note on every fourth row, then back to the first: about a second.
testing::TinySong shortSong() {
    testing::TinySong song(3, {0, 1});
    for (int pattern : {0, 1}) {
        for (int row = 0; row < 8; row += 4)
            song.cell(pattern, 1, row) = Cell{static_cast<uint8_t>(0x41 + row), 1, kEmpty, 0, 0};
        song.effect(pattern, 7, testing::kEffectBreak, 0);
    }
    return song;
}

struct Expected {
    std::vector<pc::BoardWrite> setUp; // the reset, then the chip as its set-up left it
    std::vector<pc::OplWrite> played;  // the song and the stop, less what changes nothing
    std::vector<pc::BoardWrite> end;   // the reset as the link closes
    double tickSeconds = 0;
};

// What a board must receive of `song` played by a rig to its end and stopped.
Expected expectedFor(const std::vector<uint8_t>& song, pc::OplChipType chip, bool opl2) {
    mvtplay::RigSettings settings;
    settings.opl2 = opl2;
    settings.logWrites = true;
    mvtplay::PlaybackRig rig(song, settings);
    const pc::RegisterImage image = rig.card()->setTap({});
    rig.card()->takeLog(); // the set-up, which the board gets as the image
    rig.start();
    while (rig.tick()) {
    }
    rig.stopPlay();
    Expected e;
    e.setUp = resetWrites(chip);
    for (const pc::BoardWrite& w : imageWrites(image, chip)) e.setUp.push_back(w);
    pc::RegisterChanges changes(image);
    for (const pc::OplWrite& w : rig.card()->takeLog())
        if (changes.needed(w.bank, w.reg, w.value)) e.played.push_back(w);
    e.end = resetWrites(chip);
    e.tickSeconds = 1 / rig.ticksPerSecond();
    return e;
}

class SerialPlayTest : public testing::MvtplayTest {
  protected:
    std::string songPath_ = shortSong().save(dir_, "short.mvt");
    PtyBoard board_;
};

TEST_F(SerialPlayTest, BoardGetsTheSetUpThenTheSongsWritesOnItsTicksThenAReset) {
    struct Case {
        std::vector<std::string> flags;
        pc::OplChipType chip;
    };
    for (const Case& c :
         {Case{{}, pc::OplChipType::Opl3}, Case{{"--opl2"}, pc::OplChipType::Opl2}}) {
        PtyBoard board;
        std::vector<std::string> args = c.flags;
        args.push_back("--serial=" + board.port());
        args.push_back(songPath_);
        const testing::RunResult r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;

        const Expected e = expectedFor(shortSong().bytes(), c.chip, !c.flags.empty());
        const size_t total = e.setUp.size() + e.played.size() + e.end.size();
        ASSERT_TRUE(board.waitForCount(total)); // all sent before mvtplay returned
        const std::vector<PtyBoard::Arrival> got = board.arrivals();
        ASSERT_EQ(got.size(), total);
        EXPECT_EQ(board.strayBytes(), 0u);
        size_t i = 0;
        for (const pc::BoardWrite& w : e.setUp) EXPECT_EQ(got[i++].write, w) << "set-up " << i;
        const size_t first = i;
        for (const pc::OplWrite& w : e.played) {
            const PtyBoard::Arrival& a = got[i++];
            ASSERT_EQ(a.write, (pc::BoardWrite{w.bank, w.reg, w.value})) << "write " << i;
            // No write comes ahead of its tick: the host clock paces the replay (one tick's
            // slack for where the clock starts against the song's first writes).
            const double ticksIn = static_cast<double>(w.tick - e.played.front().tick);
            const double secondsIn = std::chrono::duration<double>(a.at - got[first].at).count();
            EXPECT_GE(secondsIn, (ticksIn - 1) * e.tickSeconds) << "write " << i;
        }
        for (const pc::BoardWrite& w : e.end) EXPECT_EQ(got[i++].write, w) << "end " << i;
        if (c.chip == pc::OplChipType::Opl2) {
            for (const PtyBoard::Arrival& a : got) EXPECT_EQ(a.write.bank, 0);
        }
    }
}

TEST_F(SerialPlayTest, BoardUnpluggedMidSongEndsThePlayWithExitOne) {
    testing::TinySong song(6, {0, 1, 2, 3, 4, 5, 6, 7}); // half a minute
    for (int pattern = 0; pattern < 8; ++pattern)
        for (int row = 0; row < 64; row += 2)
            song.cell(pattern, 1, row) =
                Cell{static_cast<uint8_t>(0x31 + row % 24), 1, kEmpty, 0, 0};
    const std::string path = song.save(dir_, "long.mvt");
    std::future<testing::RunResult> played = std::async(std::launch::async, [&] {
        return run({"--serial=" + board_.port(), path});
    });
    // Into the song: past the set-up and some of its writes.
    const size_t setUp = expectedFor(song.bytes(), pc::OplChipType::Opl3, false).setUp.size();
    ASSERT_TRUE(board_.waitForCount(setUp + 20));
    board_.vanish();
    ASSERT_EQ(played.wait_for(testing::kPatience), std::future_status::ready);
    const testing::RunResult r = played.get();
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "mvtplay: serial board lost: " + board_.port() +
                         ": the port has gone (unplugged or closed)\n");
}

TEST_F(SerialPlayTest, PortsThatAreNoBoardAreRefusedWithExitOne) {
    dir_.write("plain.txt", "not a port");
    struct Case {
        std::vector<std::string> flags;
        std::string message;
    };
    const Case cases[] = {
        {{"--serial=" + dir_.file("missing")}, dir_.file("missing") + ": no such port"},
        {{"--serial=" + dir_.file("plain.txt")}, dir_.file("plain.txt") + ": not a serial port"},
        {{"--serial=" + board_.port(), "--baud=12345"},
         board_.port() + ": does not take 12345 baud"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.flags;
        args.push_back(songPath_);
        const testing::RunResult r = run(args);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_EQ(r.err, "mvtplay: " + c.message + "\n");
    }
    EXPECT_EQ(board_.count(), 0u);
}

} // namespace
} // namespace marvolt
