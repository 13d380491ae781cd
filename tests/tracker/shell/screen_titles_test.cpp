// The title bar of each registry screen as the screen loop draws it: its row, its text centred on
// FBh characters (shown as "="), its colours; and a redraw of part of the screen keeps it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tracker/screens/screen_run_fixture.h"

namespace marvolt {
namespace {

using namespace pc::keys;

class ScreenTitlesTest : public testing::ScreenRun {
  protected:
    std::string bar(const std::string& title) {
        const size_t left = (80 - title.size()) / 2;
        return std::string(left, '=') + title + std::string(80 - left - title.size(), '=');
    }
};

TEST_F(ScreenTitlesTest, EachScreenShowsItsTitleOnItsRowInItsColours) {
    // The song browser ends at once where it finds no song file.
    std::filesystem::create_directory(dir_.file("SONG"));
    dir_.write("SONG/A.MVT", "x");
    startTracker();
    app_.song.orderList[0] = 0;
    struct Case {
        pc::BiosKey key;
        ScreenId screen;
        int row;
        const char* title;
        const char* colours;
    };
    const Case cases[] = {
        {kF1, kScreenOrderList, 15, " Order list / Parameters ", "15/0*80"},
        {kF2, kScreenPatternEditor, 15, " Pattern editor ", "15/1*80"},
        {kF3, kScreenInstrumentEditor, 15, " Instruments ", "15/0*80"},
        {kF5, kScreenPlayer, 9, " Player ", "15/0*80"},
        {kUp, kScreenPlayer, 9, " Player ", "15/0*80"}, // fewer tracks: the frames drawn again
        {kF10, kScreenHelp, 9, " Help ", "15/0*80"},
        {kF2, kScreenPatternEditor, 15, " Pattern editor ", "15/1*80"},
        {kCtrlR, kScreenSongBrowser, 15, " Retrieve song ", "15/0*80"},
    };
    for (const Case& c : cases) {
        press(c.key);
        ASSERT_EQ(app_.screenId, c.screen) << c.title;
        EXPECT_EQ(text(c.row), bar(c.title)) << c.title;
        EXPECT_EQ(colours(c.row), c.colours) << c.title;
    }
}

} // namespace
} // namespace marvolt
