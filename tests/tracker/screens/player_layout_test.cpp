// The player screen's frames and fills follow the number of track lines shown.
#include "tracker/screens/player_layout.h"

#include <gtest/gtest.h>

#include "tracker/screens/player_views.h"

namespace marvolt {
namespace {

int spansOnRow(const PlayerLayout& layout, int row) {
    int n = 0;
    for (const TextSpan& s : layout.spans) n += s.row == row;
    return n;
}

TEST(PlayerLayoutTest, FramesAndFillsFollowTheTrackCount) {
    const PlayerLayout one = playerLayout(1, kNotedotsView);
    EXPECT_EQ(one.frames,
              (std::vector<BevelFrame>{
                  {3, 11, 25, 13, 1, 2, 0}, {29, 11, 60, 13, 1, 2, 0}, {61, 11, 72, 13, 1, 2, 0}}));
    // Row 12: three fills, track number, centre mark and the first view name.
    EXPECT_EQ(spansOnRow(one, 12), 6);
    EXPECT_EQ(spansOnRow(one, 13), 1); // only the view list
    EXPECT_EQ(spansOnRow(one, 31), 0);

    const PlayerLayout all = playerLayout(18, kTrack18View);
    EXPECT_EQ(all.frames[0].bottom, 30);
    EXPECT_EQ(spansOnRow(all, 29), 5);
    EXPECT_EQ(spansOnRow(all, 31), 1); // the Track-18 header
    const TextSpan& meterFill = all.spans[1];
    EXPECT_EQ(meterFill, (TextSpan{4, 12, std::string(21, '\xFB'), 1, 2}));
}

} // namespace
} // namespace marvolt
