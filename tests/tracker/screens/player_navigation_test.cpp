// Player keys on the screen's own state, the order jump's conditions and the position fields.
#include "tracker/screens/player_navigation.h"

#include <gtest/gtest.h>

#include "tracker/screens/player_views.h"

namespace marvolt {
namespace {

TEST(PlayerNavigationTest, TrackCountStaysWithin1To18) {
    uint8_t tracks = 1;
    showFewerTracks(tracks);
    EXPECT_EQ(tracks, 1);
    showMoreTracks(tracks);
    EXPECT_EQ(tracks, 2);
    tracks = 18;
    showMoreTracks(tracks);
    EXPECT_EQ(tracks, 18);
}

TEST(PlayerNavigationTest, ViewsStepWithinTheThreeAndLeavingValuesClearsTheDots) {
    uint8_t view = kNotedotsView;
    EXPECT_FALSE(previousPlayerView(view));
    EXPECT_EQ(view, kNotedotsView);
    nextPlayerView(view);
    nextPlayerView(view);
    nextPlayerView(view);
    EXPECT_EQ(view, kTrack18View);
    EXPECT_FALSE(previousPlayerView(view)); // Track-18 to Values
    EXPECT_EQ(view, kValuesView);
    EXPECT_TRUE(previousPlayerView(view)); // Values to Notedots
    EXPECT_EQ(view, kNotedotsView);
}

TEST(PlayerNavigationTest, OrderJump) {
    std::array<uint8_t, kOrderEntries> list{};
    list.fill(kEmpty);
    list[0] = 3, list[1] = 4, list[2] = 64, list[98] = 1, list[99] = 2, list[100] = 5;
    struct Case {
        bool playing;
        uint8_t from;
        OrderStep step;
        std::optional<OrderJump> jump;
    };
    const Case cases[] = {
        {true, 0, OrderStep::Forward, OrderJump{1, 4}},
        {true, 1, OrderStep::Back, OrderJump{0, 3}},
        {false, 0, OrderStep::Forward, std::nullopt}, // stopped
        {false, 1, OrderStep::Back, std::nullopt},
        {true, 0, OrderStep::Back, std::nullopt},    // no entry before 0
        {true, 1, OrderStep::Forward, std::nullopt}, // entry 2 is no pattern
        {true, 3, OrderStep::Forward, std::nullopt}, // entry 4 is empty (FFh)
        {true, 3, OrderStep::Back, std::nullopt},
        {true, 98, OrderStep::Forward, OrderJump{99, 2}},
        {true, 99, OrderStep::Forward, std::nullopt}, // the limit
        {true, 99, OrderStep::Back, OrderJump{98, 1}},
        {true, 254, OrderStep::Back, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orderJump(c.playing, c.from, list, c.step), c.jump)
            << c.playing << " " << int{c.from} << " " << static_cast<int>(c.step);
}

TEST(PlayerNavigationTest, ApplyingAJumpSetsTheWholePosition) {
    Song song;
    song.patterns[9] = std::make_unique<Pattern>();
    ReplayState replay;
    replay.playOrder = 4;
    replay.cellIndex = 700;
    replay.playRow = 38;
    applyOrderJump(replay, song, {5, 9});
    EXPECT_EQ(replay.playOrder, 5);
    EXPECT_EQ(replay.pattern, song.patterns[9].get());
    EXPECT_EQ(replay.cellIndex, 1);
    EXPECT_EQ(replay.playRow, 0);
}

TEST(PlayerNavigationTest, PositionFields) {
    EXPECT_EQ(positionFieldSpans(0, 7), (TextSpans{{25, 7, "63", 12, 0}, {13, 6, "007", 12, 0}}));
    EXPECT_EQ(positionFieldSpans(10, 123)[0].text, "09");
    EXPECT_EQ(positionFieldSpans(10, 123)[1].text, "123");
    std::array<uint8_t, kOrderEntries> list{};
    list.fill(kEmpty);
    list[1] = 5;
    list[2] = 64;
    EXPECT_EQ(playingPatternSpan(1, list), (TextSpan{13, 7, "05", 12, 0}));
    EXPECT_EQ(playingPatternSpan(2, list).text, "--");
    EXPECT_EQ(playingPatternSpan(3, list).text, "--");
}

} // namespace
} // namespace marvolt
