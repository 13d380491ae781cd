// Host messages posted while the tracker runs, on its status line.
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/tracker_run.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using HostMessageLineTest = testing::TrackerRun;

TEST_F(HostMessageLineTest, MessageFromAnotherThreadReachesTheStatusLine) {
    startTracker();
    std::jthread([this] { machine_.hostMessages().post("Serial board lost (unplugged)"); }).join();
    session_.step();
    const std::string row = session_.rowText(14);
    EXPECT_EQ(row.substr(2, 29), "Serial board lost (unplugged)");
    EXPECT_EQ(session_.attrAt(3, 14), 15 + 16 * 2);         // white on black, as file errors
    EXPECT_EQ(row.substr(31, 10), std::string(10, '\xDB')); // the start-up notice erased
    EXPECT_EQ(app_.status.ticksLeft(), 200);
    EXPECT_FALSE(machine_.hostMessages().next()); // taken once
}

TEST_F(HostMessageLineTest, LongMessageIsCutAtTheRightEdge) {
    startTracker();
    const std::string rowBelow = session_.rowText(15);
    machine_.hostMessages().post(std::string(76, 'a') + "bcdef");
    session_.step();
    EXPECT_EQ(session_.rowText(14).substr(2), std::string(76, 'a') + "bc");
    EXPECT_EQ(session_.rowText(15), rowBelow);
}

TEST_F(HostMessageLineTest, HelpScreenLeavesTheMessageWaiting) {
    startTracker();
    session_.press(kF10); // a fixed help page covers row 14
    ASSERT_FALSE(app_.status.enabled());
    machine_.hostMessages().post("Serial board: writes up to 45 ms late");
    session_.step();
    EXPECT_EQ(session_.rowText(14).find("Serial board"), std::string::npos);
    session_.press(kF1); // the order list, with the status line
    session_.step();
    EXPECT_EQ(session_.rowText(14).substr(2, 37), "Serial board: writes up to 45 ms late");
}

} // namespace
} // namespace marvolt
