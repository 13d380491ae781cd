// Two trackers on two machines with their own cards, driven at the same time from two threads.
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/tracker_run.h"

namespace marvolt {
namespace {

using namespace pc::keys;

struct Seen {
    ScreenId screen = kScreenNone;
    bool playing = false;
    std::string title, status, playingRow;
    std::optional<int> exitCode{};
};

// Starts the tracker, runs `keys` with ticks between them, notes what it shows, and exits.
Seen drive(testing::TrackerSession& run, std::vector<pc::BiosKey> keys) {
    run.start();
    for (pc::BiosKey k : keys) {
        run.session.press(k);
        run.session.advanceTicks(25);
        run.session.step();
    }
    Seen seen{run.fresh.app.screenId, run.fresh.app.replay.isPlaying(), run.session.rowText(15),
              run.session.rowText(14), run.session.rowText(13)};
    run.session.type({kEsc, pc::BiosKey{'y', 0x15}});
    seen.exitCode = run.session.exitCode();
    return seen;
}

TEST(TwoTrackers, RunSideBySideWithoutSharingState) {
    testing::TempDir dirA, dirB;
    testing::copyScreenFiles(dirA);
    testing::copyScreenFiles(dirB);
    testing::TrackerSession a(dirA, pc::OplChipType::Opl3), b(dirB, pc::OplChipType::Opl2);
    Seen seenA, seenB;
    {
        std::jthread driveA([&] { seenA = drive(a, {{0, 0x3D}}); });            // F3
        std::jthread driveB([&] { seenB = drive(b, {{0, 0x40}, {0, 0x3B}}); }); // F6, F1
    }
    EXPECT_EQ(seenA.screen, kScreenInstrumentEditor);
    EXPECT_NE(seenA.title.find(" Instruments "), std::string::npos);
    EXPECT_FALSE(seenA.playing);
    EXPECT_EQ(seenA.playingRow, std::string(80, '\xDB'));
    EXPECT_EQ(seenA.status.substr(2, 4), "OPL3");

    EXPECT_EQ(seenB.screen, kScreenOrderList);
    EXPECT_NE(seenB.title.find(" Order list / Parameters "), std::string::npos);
    EXPECT_TRUE(seenB.playing);
    EXPECT_EQ(seenB.playingRow.substr(0, 10), "Playing.. ");
    EXPECT_EQ(seenB.status.substr(2, 4), "OPL2");

    EXPECT_EQ(seenA.exitCode, 0);
    EXPECT_EQ(seenB.exitCode, 0);
    EXPECT_EQ(dirA.read("MARVOL.INI").find(dirA.path()), 0u);
    EXPECT_EQ(dirB.read("MARVOL.INI").find(dirB.path()), 0u);
}

} // namespace
} // namespace marvolt
