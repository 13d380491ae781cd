// The player screen's frames and fills follow the number of track lines shown.
#include "tracker/screens/player_layout.h"

#include "tests/support/machine_fixture.h"
#include "tracker/screens/player_views.h"

namespace marvolt {
namespace {

class PlayerLayoutTest : public testing::FreshMachineTest {
  protected:
    // As the player screen draws it: the frames, then the texts over them.
    void draw(int playerTracks, uint8_t playerView) {
        const PlayerLayout layout = playerLayout(playerTracks, playerView);
        for (const BevelFrame& f : layout.frames)
            screen_.drawBevelFrame(f.left, f.top, f.right, f.bottom, f.lower, f.upper, f.bg);
        for (const TextSpan& t : layout.spans) screen_.writeAt(t.col, t.row, t.text, t.fg, t.bg);
    }

    // Track t's line: its number, the meter's FBh fill in 1 on 2 split by the centre mark, the
    // blank instrument and effect fields in 15 on 2, and the three frames' left sides.
    void expectTrackLine(int t) {
        SCOPED_TRACE(t);
        const int row = t + 11;
        EXPECT_EQ(textAt(1, row, 2), padTwo(decimal(t)));
        EXPECT_EQ(attrAt(1, row), 0x0F);
        const std::string fill(10, '\xFB');
        EXPECT_EQ(textAt(4, row, 21), fill + '\xB3' + fill);
        for (int col : {4, 13, 15, 24}) EXPECT_EQ(attrAt(col, row), 0x21) << col;
        EXPECT_EQ(attrAt(14, row), 0x0D);
        EXPECT_EQ(textAt(31, row, 26), std::string(26, ' '));
        EXPECT_EQ(textAt(62, row, 10), std::string(10, ' '));
        for (int col : {31, 56, 62, 71}) EXPECT_EQ(attrAt(col, row), 0x2F) << col;
        for (int col : {3, 29, 61}) EXPECT_EQ(charAt(col, row), 0xC8) << col;
    }
    // The bottom-left corners of the three frames.
    void expectFramesEndOn(int row) {
        for (int col : {3, 29, 61}) {
            EXPECT_EQ(charAt(col, row), 0xCC) << col << "," << row;
            EXPECT_EQ(attrAt(col, row), 0x01) << col << "," << row;
        }
    }
};

TEST_F(PlayerLayoutTest, OneTrackLine) {
    const uint8_t untouched = charAt(3, 14);
    draw(1, kNotedotsView);
    EXPECT_EQ(textAt(1, 10, 8), "Ch Bars ");
    expectTrackLine(1);
    expectFramesEndOn(13);
    EXPECT_EQ(charAt(3, 14), untouched); // nothing below the frames
    EXPECT_EQ(textAt(4, 31, 3), std::string(3, static_cast<char>(untouched))); // no header
    // The view list beside the lines, the current view highlighted.
    EXPECT_EQ(textAt(73, 12, 8), "Notedots");
    EXPECT_EQ(attrAt(73, 12), 0xC2);
    EXPECT_EQ(textAt(73, 14, 8), "Track-18");
    EXPECT_EQ(attrAt(73, 14), 0x0C);
}

TEST_F(PlayerLayoutTest, EighteenTrackLinesWithTheTrack18Header) {
    draw(18, kTrack18View);
    for (int t : {1, 9, 18}) expectTrackLine(t);
    expectFramesEndOn(30);
    EXPECT_EQ(charAt(3, 13), 0xC8); // a side now, where one line's frame ends
    const std::string header = kTrack18Header;
    EXPECT_EQ(textAt(4, 31, static_cast<int>(header.size())), header);
    EXPECT_EQ(attrAt(4, 31), 0x0C);
    EXPECT_EQ(attrAt(73, 14), 0xC2);
}

} // namespace
} // namespace marvolt
