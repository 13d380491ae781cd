// The playing-status line on row 13 for song play and pattern play.
#include "tracker/sound/playing_status.h"

#include "tests/tracker/sound/sound_fixture.h"

namespace marvolt {
namespace {

// Sets replay fields by hand, draws the status line and reads the characters and colour attributes
// back from the screen. The row shown is the one before playRow, because playRow already points at
// the next row to read.
class PlayingStatusTest : public testing::SoundTest {};

TEST_F(PlayingStatusTest, SongPlayShowsOrderPatternRowAndTime) {
    song().orderList[7] = 12;
    song().lastOrder = 20;
    replay().followOrder = true;
    replay().playOrder = 7;
    replay().playRow = 0; // row 63 was the last one read
    // The line prints the last two fields as 02:05; the 50 does not appear.
    replay().elapsed = {50, 5, 2};
    drawPlayingStatus();
    EXPECT_EQ(textAt(1, 13, 66),
              "Playing..  Order : 007/020   Pattern : 12   Row : 63  Time : 02:05");
    struct Colour {
        int col;
        uint8_t attribute;
    };
    // Labels have attribute 17h and values 16h. The slash at column 23 belongs to the values, the
    // colon at 64 does not.
    for (const Colour c :
         {Colour{1, 0x17}, Colour{12, 0x17}, Colour{20, 0x16}, Colour{23, 0x16}, Colour{24, 0x16},
          Colour{40, 0x16}, Colour{51, 0x16}, Colour{62, 0x16}, Colour{64, 0x17}, Colour{65, 0x16}})
        EXPECT_EQ(attrAt(c.col, 13), c.attribute) << c.col;
}

TEST_F(PlayingStatusTest, EmptyEntryShowsDashes) {
    replay().followOrder = true;
    // Entry 3 of the order list is left empty, so there is no Pattern number to print.
    replay().playOrder = 3;
    replay().playRow = 10;
    drawPlayingStatus();
    EXPECT_EQ(textAt(40, 13, 2), "--");
    EXPECT_EQ(textAt(51, 13, 2), "09");
}

TEST_F(PlayingStatusTest, PatternPlayShowsOnlyTheRow) {
    replay().followOrder = false;
    replay().playRow = 6;
    drawPlayingStatus();
    EXPECT_EQ(textAt(1, 13, 21), "Playing..    Row : 05");
}

} // namespace
} // namespace marvolt
