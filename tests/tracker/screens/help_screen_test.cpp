// The help screen on a running tracker: each page as F10 opens it from its screen, the song
// message after a load with the load's report, and the keys: only F1, F2, F3, F5 and Esc leave,
// the play keys work.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tracker/screens/screen_run_fixture.h"
#include "tracker/screens/help_pages.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

using namespace pc::keys;

class HelpScreenTest : public testing::ScreenRun {
  protected:
    bool statusEnabled() { return app_.status.state().enabled; }
    // Help opened from the order list (page 3).
    void openHelp() {
        startTracker();
        press(kF1);
        press(kF10);
    }
};

// The page's text rows over the blue fill, under the title bar on row 9.
TEST_F(HelpScreenTest, EachScreensPageAsF10OpensIt) {
    startTracker();
    app_.song.orderList[0] = 0;
    struct Case {
        pc::BiosKey to;   // the screen help is asked for on
        pc::BiosKey help; // F10, or Shift+F1 for a terminal that keeps F10
        int page;
        int row;
        const char* start; // how that row begins
    };
    const Case cases[] = {
        {kF2, kF10, 1, 13, "Axx - Set speed            \xB3 [F1] - Order list / Parameters"},
        {kF3, kF10, 2, 11, "=Instrument help= :      "},
        {kF3, kShiftF1, 2, 11, "=Instrument help= :      "},
        {kF1, kShiftF1, 3, 14, "Also use ins/del when editing order list  #"},
        {kF5, kShiftF1, 5, 13, "Change between modes with Pgup/Pgdn#"},
    };
    for (const Case& c : cases) {
        press(c.to);
        press(c.help);
        ASSERT_EQ(app_.screenId, kScreenHelp) << c.page;
        EXPECT_FALSE(statusEnabled());
        EXPECT_EQ(text(9), std::string(37, '=') + " Help " + std::string(37, '=')) << c.page;
        EXPECT_EQ(colours(9), "15/0*80");
        EXPECT_EQ(text(c.row).substr(0, std::string(c.start).size()), c.start) << c.page;
        const std::vector<std::string>& lines = helpPageLines(c.page);
        for (int row = 10; row <= 50; ++row) {
            const int i = row - 11; // line i + 1 of the page on row 11 + i
            const size_t length = i >= 0 && i < int(lines.size()) ? lines[size_t(i)].size() : 0;
            const std::string colour = length == 0    ? "1/1*80"
                                       : length == 80 ? "15/1*80"
                                                      : "15/1*" + std::to_string(length) + " 1/1*" +
                                                            std::to_string(80 - length);
            EXPECT_EQ(colours(row), colour) << "page " << c.page << " row " << row;
            if (length > 0) {
                EXPECT_EQ(session_.rowText(row).substr(0, length), lines[size_t(i)]);
            }
        }
        press(kF8);
    }
}

TEST_F(HelpScreenTest, ALoadedSongsMessageIsPageFour) {
    std::filesystem::create_directory(dir_.file("SONG"));
    std::filesystem::copy_file(testing::builtWorkFile("SONG/DEMO.MVT"), dir_.file("SONG/DEMO.MVT"));
    startTracker();
    press(kCtrlR);
    press(kEnter);
    ASSERT_EQ(app_.screenId, kScreenHelp);
    EXPECT_EQ(app_.editor.helpPage, kSongMessagePage);
    EXPECT_EQ(text(9), std::string(80, '#')); // no title bar
    EXPECT_EQ(text(13),
              std::string(26, '#') + "Marvolt demo" + std::string(16, ' ') + std::string(26, '#'));
    EXPECT_EQ(colours(13), "1/1*26 15/1*28 1/1*26");
    const Song& song = app_.song;
    EXPECT_EQ(text(15).substr(26, 28), std::string(song.composer.begin(), song.composer.end()));
    for (int l = 1; l <= kMessageLines; ++l) {
        const auto& line = song.message[size_t(l - 1)];
        EXPECT_EQ(text(31, 19 + l, 20), std::string(line.begin(), line.end())) << l;
        EXPECT_EQ(colours(19 + l), "1/1*30 15/1*20 1/1*30") << l; // blanks too, on colour 1
    }
    EXPECT_EQ(text(19), std::string(80, '#'));
    EXPECT_EQ(text(44), std::string(80, '#'));
}

// A damaged song with a message lands on the message page: the load's report is shown there,
// on the status row between name and composer, and goes on to the next screen for its time.
TEST_F(HelpScreenTest, TheReportOfADamagedSongIsShownOnItsMessagePage) {
    std::filesystem::create_directory(dir_.file("SONG"));
    auto song = makeNewSong();
    song->name[0] = 'N';
    song->message[0][0] = 'H';
    song->pattern(0).at(1, 0) = Cell{0x41, 1, kEmpty, 0, 0};
    song->pattern(1).at(2, 5) = Cell{0x52, 2, 10, 8, 0x41};
    const std::vector<uint8_t> bytes = encodeSong(*song);
    dir_.write("SONG/CUT.MVT", std::string(bytes.begin(), bytes.end() - 10)); // inside pattern 1
    const std::string report = "Error code 513  CUT.MVT: pattern 1 runs past the end of the file";
    const std::string reportColours = "1/1*2 15/2*" + std::to_string(report.size()) + " 1/1*" +
                                      std::to_string(78 - report.size());
    startTracker();
    for (const bool waitOnThePage : {false, true}) {
        press({kCtrlR, kEnter});
        ASSERT_EQ(app_.screenId, kScreenHelp);
        ASSERT_EQ(app_.editor.helpPage, kSongMessagePage);
        EXPECT_EQ(text(3, 14, int(report.size())), report) << waitOnThePage;
        EXPECT_EQ(colours(14), reportColours);
        EXPECT_EQ(text(13)[26], 'N'); // the page around it as ever
        EXPECT_EQ(text(31, 20, 1), "H");
        if (waitOnThePage) {
            session_.advanceTicks(200);
            EXPECT_EQ(text(14), std::string(80, '#')); // its time is up, as on any screen
            EXPECT_EQ(colours(14), "1/1*80");
        } else {
            press(kF2);
            EXPECT_EQ(app_.screenId, kScreenPatternEditor);
            EXPECT_EQ(text(3, 14, int(report.size())), report); // still there after the page
        }
    }
}

TEST_F(HelpScreenTest, PlayKeysWorkAndF10StaysOnTheHelp) {
    openHelp();
    app_.song.orderList[0] = 0;
    app_.status.show("not now", 15, 1);
    EXPECT_EQ(text(1, 14, 7), "Also us"); // status messages are off
    press(kShiftF5);
    EXPECT_TRUE(app_.replay.isPlaying());
    press(kF8);
    EXPECT_FALSE(app_.replay.isPlaying());
    press(kF6);
    EXPECT_TRUE(app_.replay.isPlaying());
    EXPECT_FALSE(app_.replay.state.followOrder);
    press(kShiftF6);
    EXPECT_TRUE(app_.replay.state.followOrder);
    press(kF10);
    press(pc::BiosKey{'a', 0x1E});
    EXPECT_EQ(app_.screenId, kScreenHelp);
    EXPECT_EQ(text(12), std::string(27, ' ') + std::string(53, '#')); // still page 3
    press(kF5); // the song plays already: the player, without a restart
    EXPECT_EQ(app_.screenId, kScreenPlayer);
}

TEST_F(HelpScreenTest, F1F2F3AndEscLeaveWithTheStatusLineBack) {
    struct Case {
        pc::BiosKey key;
        ScreenId next;
    };
    const Case cases[] = {
        {kF1, kScreenOrderList},
        {kF2, kScreenPatternEditor},
        {kF3, kScreenInstrumentEditor},
        {kEsc, kScreenExit},
    };
    openHelp();
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(app_.screenId, c.next) << int{c.next};
        EXPECT_TRUE(statusEnabled());
        if (c.next == kScreenExit) break;
        EXPECT_EQ(text(14), std::string(80, '#')) << int{c.next}; // nothing of the page left
        press(kF10);
    }
    press(pc::BiosKey{'n', 0x31}); // no exit after all
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
}

} // namespace
} // namespace marvolt
