// The status line on row 14: how long a message stays, and a disabled line's timer.
#include "tracker/shell/status_line.h"

#include "tests/support/machine_fixture.h"

namespace marvolt {
namespace {

class StatusLineTest : public testing::FreshMachineTest {
  protected:
    StatusLine status_{screen_};
};

TEST_F(StatusLineTest, MessageLastsUntilTheTimerReachesOne) {
    status_.show("hello", 13, 1);
    EXPECT_EQ(textAt(3, 14, 5), "hello");
    EXPECT_EQ(charAt(1, 14), 0xDB);
    EXPECT_EQ(status_.state().timer, 200);
    for (int tick = 1; tick <= 198; ++tick) status_.tick();
    EXPECT_EQ(textAt(3, 14, 5), "hello");
    status_.tick(); // the 199th tick erases it
    EXPECT_EQ(charAt(3, 14), 0xDB);
    EXPECT_EQ(attrAt(3, 14), 1 + 16);
    EXPECT_EQ(status_.state().timer, 1);
}

TEST_F(StatusLineTest, DisabledLineStillRestartsTheTimer) {
    status_.state().enabled = false;
    status_.show("hidden", 13, 1);
    EXPECT_NE(textAt(3, 14, 6), "hidden");
    EXPECT_EQ(status_.state().timer, 200);
}

} // namespace
} // namespace marvolt
