// The order list screen as the user meets it: its layout, the sections under Tab, the order list
// keys with the status panel, the chip writes of "T", "S" and the settings lines from the card's
// log, the text fields and what leaving keeps.
#include <gtest/gtest.h>

#include "tests/tracker/screens/screen_run_fixture.h"

namespace marvolt {
namespace {

using namespace pc::keys;

class OrderScreenTest : public testing::ScreenRun {
  protected:
    void open() {
        startTracker();
        press(kF1);
    }
    // Section 1 + n, entered with Tab from the order list.
    void tabs(int n) { pressTimes(kTab, n); }
    bool onOrderScreen() { return text(15).find(" Order list / Parameters ") != std::string::npos; }
};

TEST_F(OrderScreenTest, EntryDrawsTheLayoutWithTheOrderCursor) {
    startTracker();
    const std::string message = "Hello, tracker world";
    std::copy(message.begin(), message.end(), app_.song.message[0].begin());
    for (int c = 0; c < 20; ++c) app_.song.message[23][c] = static_cast<uint8_t>(0xE0 + c);
    app_.song.orderList[0] = 5;
    const std::string name = "Tune";
    std::copy(name.begin(), name.end(), app_.song.name.begin());
    press(kF1);

    EXPECT_EQ(text(9), "           [F2]-Pattern [F3]-Inst [F5]-Play [F8]-Stop [F10]-Help [ESC]-dos"
                       "   ###");
    EXPECT_EQ(colours(9), "12/1*77 1/1*3");
    EXPECT_EQ(text(10).substr(0, 20), "Edit order list : Tr");
    EXPECT_EQ(colours(10), "15/1*79 1/1");
    EXPECT_EQ(text(15), "=========================== Order list / Parameters "
                        "============================");
    EXPECT_EQ(colours(15), "15/0*80");
    EXPECT_EQ(text(17), "#Order list   Ch.Type.Usage ################Song message#########Settings"
                        "#######");
    // Order entry 0 under the cursor (14 on 13 on its first digit), Track 1 on voice 4 at the
    // left position, the first message line, the base speed line.
    EXPECT_EQ(text(19), "#000\xC8"
                        "05\xB5#####\xC8"
                        "01# 2OP<4th 2OP  / 4OP 1/2  \xB5\xC8"
                        "Hello, tracker world\xB5(B)asespeed: 32");
    EXPECT_EQ(colours(19), "0/0 15/0*3 13/0 14/13 12/2 1/0 0/0*5 13/0 12/2*2 0/0 12/2*4 15/0 "
                           "12/2*20 1/0 13/0 15/2*20 1/0 14/0*15");
    EXPECT_EQ(text(20).substr(0, 30), "#001\xC8--\xB5#####\xC8"
                                      "02# 2OP>1st 2OP ");
    EXPECT_EQ(text(20).substr(65), "(I)nit.Spd : 06");
    EXPECT_EQ(text(21).substr(65), "(O)PL3     : \xE4#"); // the OPL3 card: on, in white
    EXPECT_EQ(text(24).substr(65), "(R)hythm   : \xE3#");
    EXPECT_EQ(attrAt(66, 24), attr(11, 0)); // rhythm is never switched on: dimmed
    EXPECT_EQ(attrAt(79, 24), attr(15, 0));
    EXPECT_EQ(text(30).substr(65), "Base address :#");
    EXPECT_EQ(text(31).substr(65), "#388h (904)####");
    EXPECT_EQ(text(42).substr(0, 44),
              "#023\xC8--\xB5#Song\xC8Tune                        \xB5\xC8");
    // Message bytes from E0h on are the font's glyphs, stored and drawn as they are.
    for (int c = 0; c < 20; ++c) EXPECT_EQ(charAt(45 + c, 42), 0xE0 + c);
    EXPECT_EQ(text(45).substr(0, 11), "#026\xC8--\xB5#Co");
    EXPECT_EQ(text(1, 49, 9), "Song dir\xC8");
    EXPECT_EQ(text(41, 49, 9), "Inst dir\xC8");
}

TEST_F(OrderScreenTest, TabWalksTheSectionsWithTheirHelpLinesAndCursors) {
    open();
    struct Case {
        const char* help; // the start of row 10
        int col, row;     // the cursor cell
        uint8_t fg, bg;
    };
    const Case sections[] = {
        {"Edit order list :", 6, 19, 14, 13}, {"Edit channels :", 17, 19, 15, 13},
        {"Song message.", 45, 19, 15, 13},    {"Edit global variables", 67, 20, 15, 8},
        {"Song name.", 15, 42, 15, 13},       {"Composer name.", 19, 45, 15, 13},
        {"Song directory,", 10, 49, 15, 13},  {"Instrument directory,", 50, 49, 15, 13},
    };
    const auto expectSection = [&](int k) {
        const Case& c = sections[k];
        EXPECT_EQ(text(10).substr(0, std::string(c.help).size()), c.help) << k + 1;
        EXPECT_EQ(attrAt(c.col, c.row), attr(c.fg, c.bg)) << k + 1;
        // The cursor of the section before is gone: its cell has its own colours again.
        const Case& before = sections[(k + 7) % 8];
        EXPECT_NE(attrAt(before.col, before.row), attr(before.fg, before.bg)) << k + 1;
    };
    for (int k = 1; k <= 8; ++k) {
        press(kTab);
        expectSection(k % 8);
    }
    EXPECT_EQ(attrAt(6, 19), attr(14, 13)); // back on the order list
    EXPECT_EQ(attrAt(10, 49), attr(15, 2));
    press(kShiftTab); // 1 wraps to 8
    EXPECT_EQ(text(10).substr(0, 21), "Instrument directory,");
    EXPECT_EQ(attrAt(50, 49), attr(15, 13));
    EXPECT_EQ(attrAt(6, 19), attr(11, 2));
    // A section's help lines are padded: a shorter one leaves nothing of the longer before it.
    EXPECT_EQ(text(11), std::string(79, ' ') + "#");
}

TEST_F(OrderScreenTest, OrderListKeysEditTheListAndShowTheSongLengthInThePanel) {
    open();
    Song& song = app_.song;
    typeText("7"); // 70 on an empty entry: stored and shown as 63, the cursor on the second digit
    EXPECT_EQ(song.orderList[0], 63);
    EXPECT_EQ(text(6, 19, 2), "63");
    EXPECT_EQ(attrAt(7, 19), attr(14, 13));
    EXPECT_TRUE(song.modified);
    typeText("5");
    EXPECT_EQ(song.orderList[0], 63);
    typeText("-");
    EXPECT_EQ(text(6, 19, 2), "--");
    EXPECT_EQ(colours(19).substr(0, 27), "0/0 15/0*3 13/0 11/2 14/13 ");

    press(kLeft);
    typeText("01");
    press(kDown);
    press(kLeft);
    typeText("02");
    EXPECT_EQ(song.lastOrder, 1);
    EXPECT_EQ(text(13, 6, 7), "001/001"); // the cursor entry and lastOrder
    press(kUp);
    press(kIns); // empty, 01, 02: the song is empty from entry 0
    EXPECT_EQ(text(6, 19, 2) + text(6, 20, 2) + text(6, 21, 2), "--0102");
    EXPECT_EQ(text(13, 6, 7), "000/000");
    press(kDel);
    EXPECT_EQ(text(6, 19, 2) + text(6, 20, 2) + text(6, 21, 2), "0102--");
    EXPECT_EQ(song.orderList[254], kEmpty);

    // Scrolling: PgDn to the end shows entries 228..254 with the cursor on the last line.
    pressTimes(kPgDn, 17);
    EXPECT_EQ(app_.editor.orderIndex, 254);
    EXPECT_EQ(text(2, 19, 3), "228");
    EXPECT_EQ(text(2, 45, 3), "254");
    EXPECT_EQ(attrAt(7, 45), attr(14, 13)); // still on the second digit
    EXPECT_EQ(text(13, 6, 3), "254");
    pressTimes(kPgUp, 17);
    EXPECT_EQ(text(2, 19, 3), "000");

    typeText("g"); // entry 0 holds Pattern 1: "G" opens it
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    EXPECT_EQ(app_.editor.currentPattern, 1);
    press(kF1); // the cursor is where it was left, on the second digit
    EXPECT_EQ(attrAt(7, 19), attr(14, 13));
    press(kDown);
    press(kDown);
    typeText("G"); // an empty entry: nothing
    EXPECT_TRUE(onOrderScreen());
}

TEST_F(OrderScreenTest, TAndSWriteTheChipAndRedrawTheirColumns) {
    open();
    Song& song = app_.song;
    tabs(1);
    startLogging();
    typeText("T"); // Track 1 plays voice 4: pair 1 joins, Tracks 1 and 2 show it
    EXPECT_EQ(chipWrites(), (std::vector<testing::LoggedWrite>{{1, 0x04, 0x01}}));
    EXPECT_EQ(text(18, 19, 4) + text(18, 20, 4) + text(18, 21, 4), "4OP 4OP  2OP");
    EXPECT_TRUE(song.settings.voiceFourOp[1] && song.settings.voiceFourOp[4]);

    pressTimes(kDown, 6);
    song.modified = false;
    typeText("t"); // Track 7, the bass drum voice: nothing joins, 104h is written again
    EXPECT_EQ(chipWrites(), (std::vector<testing::LoggedWrite>{{1, 0x04, 0x01}}));
    EXPECT_FALSE(song.modified);

    press(kUp);
    press(kUp);
    press(kUp); // Track 4, position 2
    typeText("S");
    EXPECT_EQ(song.track(4).stereoPos, 0);
    EXPECT_EQ(charAt(22, 22), 0xE0);
    EXPECT_EQ(app_.replay.state.tracks[4].outputBits, 0x20); // at once, for the next note
    typeText("s");
    EXPECT_EQ(charAt(22, 22), 0xE2);
    EXPECT_EQ(app_.replay.state.tracks[4].outputBits, 0x30);
    EXPECT_TRUE(song.modified);
    EXPECT_TRUE(chipWrites().empty());

    pressTimes(kUp, 3);
    typeText("t"); // Track 1 again: the pair splits and the bit goes
    EXPECT_EQ(chipWrites(), (std::vector<testing::LoggedWrite>{{1, 0x04, 0x00}}));
    EXPECT_EQ(text(18, 19, 4) + text(18, 20, 4), " 2OP 2OP");
}

TEST_F(OrderScreenTest, EveryRightOnTheSettingsWritesDepthsAndOpl3Mode) {
    open();
    Song& song = app_.song;
    tabs(3);
    startLogging();
    struct Case {
        int downs; // from the line before
        const char* what;
        uint8_t bd, mode105;
        int markLine;
        uint8_t mark;
    };
    const Case cases[] = {
        {1, "OPL3 off", 0x00, 0x00, 21, 0xE3},        {0, "OPL3 on again", 0x00, 0x01, 21, 0xE4},
        {3, "rhythm: nothing", 0x00, 0x01, 24, 0xE3}, {1, "tremolo depth", 0x80, 0x01, 25, 0xE4},
        {1, "vibrato depth", 0xC0, 0x01, 26, 0xE4},   {-4, "stereo off", 0xC0, 0x01, 22, 0xE3},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < std::abs(c.downs); ++i) press(c.downs > 0 ? kDown : kUp);
        song.modified = false;
        press(kRight);
        EXPECT_EQ(chipWrites(),
                  (std::vector<testing::LoggedWrite>{{0, 0xBD, c.bd}, {1, 0x05, c.mode105}}))
            << c.what;
        EXPECT_EQ(charAt(79, c.markLine), c.mark) << c.what;
        EXPECT_TRUE(song.modified) << c.what;
    }
    EXPECT_EQ(song.settings.positionBits, (std::array<uint8_t, 3>{0x30, 0x30, 0x30}));
    press(kRight); // stereo on again, then flipped: the stereo table follows
    press(kDown);
    const uint8_t track1Bits = app_.replay.state.tracks[1].outputBits;
    press(kRight);
    EXPECT_EQ(song.settings.positionBits, (std::array<uint8_t, 3>{0x10, 0x30, 0x20}));
    // A track keeps its output bits until "S" or the next play start gives it the new ones.
    EXPECT_EQ(app_.replay.state.tracks[1].outputBits, track1Bits);
    EXPECT_TRUE(app_.config.flipStereo);

    pressTimes(kUp, 6); // stops on the initial speed; the base speed line is never selected
    EXPECT_EQ(attrAt(67, 20), attr(15, 8));
    song.settings.initialSpeed = 0;
    (void)chipWrites();
    press(kLeft); // only Right writes
    EXPECT_EQ(text(79, 20, 2), "FF");
    EXPECT_TRUE(chipWrites().empty());
    press(kRight);
    EXPECT_EQ(text(79, 20, 2), "00");
    EXPECT_EQ(chipWrites().size(), 2u);
}

TEST_F(OrderScreenTest, TextFieldsEditInPlaceAndLeavingKeepsTheDirectories) {
    open();
    Song& song = app_.song;
    tabs(2);
    typeText("Hi");
    press(kLeft);
    press(kIns);
    EXPECT_EQ(std::string(song.message[0].begin(), song.message[0].begin() + 3), "H i");
    EXPECT_EQ(text(45, 19, 3), "H i");

    tabs(2);           // the song name
    press(kBackspace); // at column 1: nothing, but the song counts as changed
    typeText("Tune");
    EXPECT_EQ(text(15, 42, 6), "Tune  ");
    EXPECT_EQ(std::string(song.name.begin(), song.name.begin() + 4), "Tune");
    EXPECT_EQ(attrAt(19, 42), attr(15, 13));
    pressTimes(kRight, 30); // stops on column 28; Ins there blanks it
    typeText("x");
    EXPECT_EQ(song.name[27], 'x');
    press(kIns);
    EXPECT_EQ(song.name[27], ' ');

    // The song directory: 45 characters with a blank among them scroll the 30 cells along.
    tabs(2);
    const std::string dir = "/home/user/My Songs/written in the winter/mvt/";
    ASSERT_EQ(dir.size(), 46u);
    ASSERT_LT(app_.config.songDirectory.size(), dir.size());
    typeText(dir);
    // Column 47 under the cursor in the last cell, columns 18..47 shown.
    EXPECT_EQ(text(10, 49, 30), dir.substr(17) + " ");
    EXPECT_EQ(attrAt(39, 49), attr(15, 13));
    press(kTab); // the field shows its beginning again
    EXPECT_EQ(text(10, 49, 30), dir.substr(0, 30));

    app_.song.track(3).kind = 16; // a drum kind from a file
    press(kF2);
    EXPECT_EQ(app_.config.songDirectory, dir);
    EXPECT_EQ(app_.song.track(3).kind, kKindMelodic);
    EXPECT_EQ(app_.song.track(3).channel, 5);
}

TEST_F(OrderScreenTest, AllBlankDirectoryFieldGivesAnEmptyDirectory) {
    startTracker();
    app_.config.songDirectory = "C:\\SONGS\\ X";
    press(kF1);
    tabs(6);
    pressTimes(kRight, 10);
    press(kDel); // the X goes: "C:\SONGS\ " and blanks
    press(kF3);
    EXPECT_EQ(app_.config.songDirectory, "C:\\SONGS\\");
    press(kF1);
    tabs(6);
    pressTimes(kDel, 12);
    press(kF2);
    EXPECT_EQ(app_.config.songDirectory, "");
}

TEST_F(OrderScreenTest, F1StaysAndF2AndF3LeaveFromEverySection) {
    open();
    for (int section = 1; section <= 8; ++section) {
        tabs(section - 1);
        press(kF1);
        EXPECT_TRUE(onOrderScreen()) << section;
        press(section % 2 ? kF2 : kF3);
        EXPECT_EQ(app_.screenId, section % 2 ? kScreenPatternEditor : kScreenInstrumentEditor)
            << section;
        press(kF1); // a new visit starts on the order list
        EXPECT_EQ(attrAt(6, 19), attr(14, 13)) << section;
    }
}

} // namespace
} // namespace marvolt
