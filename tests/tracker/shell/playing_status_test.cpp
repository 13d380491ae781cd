// The playing-status line on row 13 for song play and pattern play, and its clearing.
#include "tracker/shell/playing_status.h"

#include <gtest/gtest.h>

#include <string>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/status_line.h"
#include "tracker/sound/replay.h"

namespace marvolt {
namespace {

class PlayingStatusTest : public ::testing::Test {
  protected:
    PlayingStatusTest() { machine_.video().setMode(pc::TextMode::Cols80Rows50); }

    uint8_t attrAt(int col, int row) { return machine_.text().attrAt(col - 1, row - 1); }
    std::string textAt(int col, int row, int length) {
        std::string s;
        for (int i = 0; i < length; ++i)
            s += static_cast<char>(machine_.text().charAt(col - 1 + i, row - 1));
        return s;
    }
    ReplayState& replay() { return replay_.state; }

    pc::Machine machine_;
    TextScreen screen_{machine_};
    StatusLine status_{screen_};
    Song song_;
    Replay replay_{machine_, song_};
};

TEST_F(PlayingStatusTest, SongPlayShowsOrderPatternRowAndTime) {
    song_.orderList[7] = 12;
    song_.lastOrder = 20;
    replay().followOrder = true;
    replay().playOrder = 7;
    replay().playRow = 0; // row 63 was the last one read
    replay().elapsed = {50, 5, 2};
    drawPlayingStatus(screen_, replay_);
    EXPECT_EQ(textAt(1, 13, 66),
              "Playing..  Order : 007/020   Pattern : 12   Row : 63  Time : 02:05");
    struct Colour {
        int col;
        uint8_t attribute;
    };
    for (const Colour c :
         {Colour{1, 0x17}, Colour{12, 0x17}, Colour{20, 0x16}, Colour{23, 0x16}, Colour{24, 0x16},
          Colour{40, 0x16}, Colour{51, 0x16}, Colour{62, 0x16}, Colour{64, 0x17}, Colour{65, 0x16}})
        EXPECT_EQ(attrAt(c.col, 13), c.attribute) << c.col;
}

TEST_F(PlayingStatusTest, EmptyEntryShowsDashes) {
    replay().followOrder = true;
    replay().playOrder = 3;
    replay().playRow = 10;
    drawPlayingStatus(screen_, replay_);
    EXPECT_EQ(textAt(40, 13, 2), "--");
    EXPECT_EQ(textAt(51, 13, 2), "09");
}

TEST_F(PlayingStatusTest, PatternPlayShowsOnlyTheRow) {
    replay().followOrder = false;
    replay().playRow = 6;
    drawPlayingStatus(screen_, replay_);
    EXPECT_EQ(textAt(1, 13, 21), "Playing..    Row : 05");
}

TEST_F(PlayingStatusTest, ClearingBlanksRow13OnlyWhileTheStatusLineIsEnabled) {
    for (bool enabled : {true, false}) {
        status_.state().enabled = enabled;
        screen_.writeAt(1, 13, "x", 15, 0);
        clearPlayingStatus(screen_, status_);
        EXPECT_EQ(machine_.text().charAt(0, 12), enabled ? 0xDB : 'x') << enabled;
        EXPECT_EQ(attrAt(1, 13), enabled ? 0x11 : 0x0F) << enabled;
    }
}

} // namespace
} // namespace marvolt
