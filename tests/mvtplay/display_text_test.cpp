// The live status line, the progress bar and the clock texts, as they appear on the terminal.
#include "mvtplay/display_text.h"

#include <gtest/gtest.h>

namespace marvolt::mvtplay {
namespace {

TEST(DisplayText, Clocks) {
    const std::pair<double, const char*> clocks[] = {
        {0, "0:00"}, {59.99, "0:59"}, {60, "1:00"}, {3725.5, "62:05"}, {-1, "0:00"}};
    for (const auto& [seconds, text] : clocks) EXPECT_EQ(clockText(seconds), text) << seconds;
    const std::pair<double, const char*> precise[] = {
        {3.84, "0:03.84"}, {59.996, "1:00.00"}, {61.005, "1:01.01"}};
    for (const auto& [seconds, text] : precise)
        EXPECT_EQ(preciseClockText(seconds), text) << seconds;
}

TEST(DisplayText, StatusLine) {
    const LiveHeader header{"Demo", 12, 105};
    PlayPosition p;
    p.order = 3, p.pattern = 5, p.row = 12;
    EXPECT_EQ(statusLine(header, p, 23.4), "Demo  order 003/012  pattern 05  row 12  0:23 / 1:45");
    p.pattern = 0xFF, p.paused = true;
    EXPECT_EQ(statusLine(header, p, 23.4),
              "Demo  order 003/012  pattern --  row 12  0:23 / 1:45  [paused]");
    EXPECT_EQ(statusLine(LiveHeader{"", 0, 0}, PlayPosition{}, 0),
              "order 000/000  pattern --  row 00  0:00 / 0:00");
}

// The title gives way first, then the end of the extra: never wider than 79 columns.
TEST(DisplayText, StatusLineFitsTheTerminal) {
    const LiveHeader header{"A Title Of Twenty-Eight Char", 12, 105};
    PlayPosition p;
    p.order = 3, p.pattern = 5, p.paused = true;
    EXPECT_EQ(statusLine(header, p, 23.4, "muted 3"),
              "A Title Of T  order 003/012  pattern 05  row 00  0:23 / 1:45  [paused]  "
              "muted 3");
    const std::string wide = statusLine(header, p, 23.4, "muted 1,3,5,7,9,11,13,15,17  board late");
    EXPECT_EQ(wide, "order 003/012  pattern 05  row 00  0:23 / 1:45  [paused]  muted "
                    "1,3,5,7,9,11,13");
    EXPECT_EQ(wide.size(), kStatusWidth);
}

TEST(DisplayText, ProgressBar) {
    EXPECT_EQ(progressLine(0, 200, 0.5, 0, 10),
              "[----------]   0%  0:00 / 1:40  0:00 taken, about --:-- left");
    EXPECT_EQ(progressLine(100, 200, 0.5, 4.5, 10),
              "[#####-----]  50%  0:50 / 1:40  0:04 taken, about 0:04 left");
    EXPECT_EQ(progressLine(50, 200, 0.5, 20, 10),
              "[##--------]  25%  0:25 / 1:40  0:20 taken, about 1:00 left");
    EXPECT_EQ(progressLine(200, 200, 0.5, 61, 10),
              "[##########] 100%  1:40 / 1:40  1:01 taken, about 0:00 left");
    EXPECT_EQ(progressLine(0, 0, 0.5, 0, 4),
              "[####] 100%  0:00 / 0:00  0:00 taken, about --:-- left");
}

} // namespace
} // namespace marvolt::mvtplay
