// The keys every tracker screen shares, with each screen's own exceptions from the registry.
#include "tracker/shell/shared_keys.h"

#include "tests/support/tracker_fixture.h"
#include "tracker/shell/screen_registry.h"
#include "tracker/shell/tracker_main.h"

namespace marvolt {
namespace {

using namespace pc::keys;

class SharedKeysTest : public testing::TrackerTest {
  protected:
    SharedKeysTest() { allocatePatterns(app()); }
    // Runs a key as the screen `id` would see it.
    std::optional<Next> press(ScreenId id, Key key) {
        app().screenId = id;
        return handleSharedKey(app(), *findScreen(id), key);
    }
};

TEST_F(SharedKeysTest, ScreenKeysChooseTheirScreenAndLeave) {
    struct Case {
        ScreenId on;
        Key key;
        ScreenId next;
        uint8_t helpPage; // afterwards; 4 before each key
    };
    const Case cases[] = {
        {kScreenPatternEditor, kF1, kScreenOrderList, 4},
        {kScreenOrderList, kF3, kScreenInstrumentEditor, 4},
        {kScreenHelp, kEsc, kScreenExit, 4},
        {kScreenPatternEditor, kF10, kScreenHelp, 1},
        {kScreenInstrumentEditor, kF10, kScreenHelp, 2},
        {kScreenOrderList, kF10, kScreenHelp, 3},
        {kScreenPlayer, kF10, kScreenHelp, 5},
        {kScreenSongBrowser, kF1, kScreenOrderList, 4}, // F10 is its own key: no help page
    };
    for (const Case& c : cases) {
        app().editor.helpPage = 4;
        EXPECT_EQ(press(c.on, c.key), Next::Leave) << int{c.on};
        EXPECT_EQ(app().screenId, c.next) << int{c.on};
        EXPECT_EQ(app().editor.helpPage, c.helpPage) << int{c.on};
    }
}

TEST_F(SharedKeysTest, AScreensOwnKeyAndOtherKeys) {
    EXPECT_EQ(press(kScreenInstrumentEditor, kF3), Next::Stay);
    EXPECT_EQ(app().screenId, kScreenInstrumentEditor);
    app().editor.helpPage = 2;
    EXPECT_EQ(press(kScreenHelp, kF10), Next::Stay); // F10 on the help does nothing
    EXPECT_EQ(app().editor.helpPage, 2);
    EXPECT_EQ(press(kScreenSongBrowser, kF10), std::nullopt); // the browser has no help page
    EXPECT_EQ(press(kScreenPatternEditor, Key::character('a')), std::nullopt);
    EXPECT_EQ(press(kScreenPatternEditor, Key::extended(0x3B + 0x80)), std::nullopt);
    EXPECT_EQ(press(kScreenPatternEditor, Key::character(0x3B)), std::nullopt); // not F1
}

TEST_F(SharedKeysTest, OwnKeysOfAScreenAreLeftToIt) {
    const Key own[] = {kF5, kEsc};
    const ScreenEntry player{kScreenPlayer, {.text = " Player ", .row = 9}, 5, own, nullptr};
    EXPECT_FALSE(findSharedKey(player, kF5));
    EXPECT_FALSE(findSharedKey(player, kEsc));
    ASSERT_TRUE(findSharedKey(player, kF6));
    EXPECT_EQ(findSharedKey(player, kF6)->play, PlayKey::PlayPattern);
}

TEST_F(SharedKeysTest, PlayKeysDoWhatTheReplayReports) {
    app().screen.fillRow(13, 7, 7);
    EXPECT_EQ(press(kScreenOrderList, kF5), Next::Stay); // an empty song: no player screen
    EXPECT_EQ(app().screenId, kScreenOrderList);
    EXPECT_EQ(attrAt(1, 13), attr(1, 1)); // row 13 cleared all the same
    app().song.orderList[0] = 0;
    EXPECT_EQ(press(kScreenOrderList, kF5), Next::Leave);
    EXPECT_EQ(app().screenId, kScreenPlayer);
    EXPECT_TRUE(app().replay.isPlaying());

    app().editor.currentPattern = 5;
    app().screen.fillRow(13, 7, 7);
    app().status.state().enabled = false; // row 13 is left alone then
    EXPECT_EQ(press(kScreenHelp, kF6), Next::Stay);
    EXPECT_EQ(attrAt(1, 13), attr(7, 7));
    EXPECT_EQ(app().replay.state.pattern, app().song.patterns[5].get());
}

} // namespace
} // namespace marvolt
