// The bank editor on a headless machine: the main screen, the lists and their colours, the
// windows' keys, and the way out.
#include <gtest/gtest.h>

#include <cstdio>

#include "bankedit/bank_editor.h"
#include "common/textui/screen_font.h"
#include "common/textui/text_screen.h"
#include "tests/bankedit/bank_editor_run.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using testing::bankOf;
using testing::instrumentRecord;
using BankEditorTest = testing::BankEditorRun;

TEST_F(BankEditorTest, MainScreenListsFilesBanksAndTheFirstBanksEntries) {
    writeInstrument("BASS.INS", instrumentRecord("BASS.INS", "Slap bass", 10));
    writeInstrument("PIANO.INS", instrumentRecord("PIANO.INS", "Grand piano", 20));
    dir_.write("ALPHA.FIB", bankOf({instrumentRecord("A1", "Alpha one", 30),
                                    instrumentRecord("A2", "Alpha two", 40)}));
    dir_.write("EMPTY.FIB", bankOf({}));
    dir_.write("NOTES.TXT", std::string(50 + 1, 'x'));
    start();

    EXPECT_EQ(machine_.video().rows(), 50);
    EXPECT_FALSE(machine_.video().blink());
    for (int i = 0; i < 16; ++i) {
        const pc::Rgb6 rgb = machine_.dac().entry(dacIndex[static_cast<size_t>(i)]);
        const size_t at = 3 * static_cast<size_t>(i);
        EXPECT_EQ(rgb,
                  (pc::Rgb6{bankedit::kBankEditorPalette[at], bankedit::kBankEditorPalette[at + 1],
                            bankedit::kBankEditorPalette[at + 2]}))
            << i;
    }
    EXPECT_EQ(machine_.dac().entry(63), (pc::Rgb6{63, 63, 29})); // colour 15

    EXPECT_NE(session_.rowText(1).find("RIV-Ivuzud v0.5"), std::string::npos);
    // Registers 10..20 weighted 2 2 4 1 5 4 5 4 1 1 1: 438.
    EXPECT_EQ(instrumentRow(3), "Slap bass                  438 ");
    EXPECT_EQ(instrumentRow(4).substr(0, 11), "Grand piano");
    EXPECT_EQ(bankRow(3), "ALPHA   ");
    EXPECT_EQ(bankRow(4), "EMPTY   ");
    EXPECT_EQ(bankRow(5), "        ");
    EXPECT_EQ(contentsRow(3).substr(0, 9), "Alpha one");
    EXPECT_EQ(contentsRow(4).substr(0, 9), "Alpha two");
    EXPECT_EQ(session_.rowText(44).substr(2, 2), "2\xC4");
    EXPECT_EQ(session_.attrAt(3, 44), attr(8, 0));
    EXPECT_EQ(session_.rowText(44).substr(47, 2), "2\xC4");
    EXPECT_EQ(session_.rowText(45).substr(1, 78),
              "(Ins)ert instrument to bank                 Alt+(R) Replace instrument in bank");
    EXPECT_EQ(session_.attrAt(2, 45), attr(11, 3));
    EXPECT_EQ(session_.attrAt(2, 46), attr(10, 3));
    // Two files, two banks, two entries: six nodes of one 64-byte block each.
    const std::string memory = "Memory left : " + std::to_string(600000 - 6 * 64);
    EXPECT_EQ(session_.rowText(50).substr(0, memory.size() + 1), memory + "\xDB");
    EXPECT_EQ(machine_.heap().memAvail(), 600000u - 6 * 64);
    EXPECT_EQ(session_.attrAt(1, 50), attr(6, 3));
    // Window 1 active: its frame in 9 with the title in 13; the cursor rows in their colours.
    EXPECT_EQ(session_.attrAt(2, 2), attr(9, 0));
    EXPECT_EQ(session_.attrAt(36, 2), attr(3, 0));
    EXPECT_EQ(session_.attrAt(3, 3), attr(12, 6));
    EXPECT_EQ(session_.attrAt(37, 3), attr(13, 4));
    EXPECT_EQ(session_.attrAt(37, 4), attr(14, 0));
    EXPECT_EQ(session_.attrAt(3, 4), attr(14, 0));
    EXPECT_EQ(session_.attrAt(30, 4), attr(5, 0));
}

TEST_F(BankEditorTest, RowsThatSoundAlikeAreColouredByBothSelections) {
    writeInstrument("A.INS", instrumentRecord("A.INS", "File like entry", 7));
    writeInstrument("B.INS", instrumentRecord("B.INS", "Other", 1));
    writeInstrument("C.INS", instrumentRecord("C.INS", "Twin of other", 1));
    dir_.write("BANK.FIB", bankOf({instrumentRecord("E1", "Entry", 7),
                                   instrumentRecord("E2", "Entry like file B", 1),
                                   instrumentRecord("E3", "Nothing alike", 99)}));
    start();
    // Selected: file A and entry E1, which sound alike; B, C and E2 sound alike too.
    EXPECT_EQ(session_.attrAt(3, 4), attr(14, 0)); // B: like neither selection
    EXPECT_EQ(session_.attrAt(48, 4), attr(14, 0));
    session_.press(kDown); // file B selected: C sounds like it, so does entry E2
    EXPECT_EQ(session_.attrAt(3, 3), attr(14, 2)); // A is like the selected entry
    EXPECT_EQ(session_.attrAt(30, 3), attr(5, 2));
    EXPECT_EQ(session_.attrAt(3, 5), attr(14, 4));  // C is like the selected file
    EXPECT_EQ(session_.attrAt(48, 3), attr(12, 6)); // window 3's cursor row
    EXPECT_EQ(session_.attrAt(48, 4), attr(14, 2)); // E2 is like the selected file
    EXPECT_EQ(session_.attrAt(48, 5), attr(14, 0));
    session_.type({kTab, kTab, kDown}); // entry E2 selected, like file B under the cursor
    EXPECT_EQ(session_.attrAt(3, 3), attr(14, 0));
    EXPECT_EQ(session_.attrAt(3, 5), attr(14, 2));  // C: like the entry before the file
    EXPECT_EQ(session_.attrAt(48, 3), attr(14, 0)); // E1 sounds like file A, not selected
}

TEST_F(BankEditorTest, TabRecoloursTheFramesAndChangesTheHelpLines) {
    start();
    session_.press(kTab);
    EXPECT_EQ(session_.attrAt(2, 2), attr(3, 0));
    EXPECT_EQ(session_.attrAt(36, 2), attr(9, 0));
    EXPECT_EQ(session_.attrAt(39, 2), attr(13, 0)); // "Bank"
    EXPECT_EQ(session_.rowText(45).substr(1, 78),
              "(C)reate new bankfile                                      (Arrows up/dn) move");
    session_.press(kTab);
    EXPECT_EQ(session_.attrAt(36, 2), attr(3, 0));
    EXPECT_EQ(session_.attrAt(79, 2), attr(9, 0));
    EXPECT_EQ(session_.rowText(45).substr(1, 78),
              "(Arrows up/dn) Select instrument          Alt+(E) - Extract instrument to disk");
    EXPECT_EQ(session_.rowText(46).substr(1, 78),
              "(tab) change between windows                                 (esc) exit to dos");
    session_.press(kTab);
    EXPECT_EQ(session_.attrAt(2, 2), attr(9, 0));
    EXPECT_EQ(session_.attrAt(79, 2), attr(3, 0));
    EXPECT_EQ(session_.attrAt(13, 2), attr(13, 0)); // "Instruments", 14 before the first Tab
}

TEST_F(BankEditorTest, AnotherBankShowsItsEntriesFromTheTop) {
    std::vector<DiskInstrument> many;
    for (int i = 1; i <= 50; ++i)
        many.push_back(instrumentRecord("M" + std::to_string(i), "Many " + std::to_string(i), 1));
    dir_.write("A.FIB", bankOf(many));
    dir_.write("B.FIB", bankOf({instrumentRecord("B1", "Bee", 2)}));
    start();
    session_.type({kTab, kTab});
    pressTimes(kDown, 45);
    EXPECT_EQ(contentsRow(3).substr(0, 7), "Many 6 ");
    EXPECT_EQ(contentsRow(43).substr(0, 7), "Many 46");
    EXPECT_EQ(session_.attrAt(48, 43), attr(12, 6));
    session_.type({kTab, kTab}); // back in window 2
    session_.press(kDown);
    EXPECT_EQ(contentsRow(3).substr(0, 4), "Bee ");
    EXPECT_EQ(session_.attrAt(48, 3), attr(12, 6));
    EXPECT_EQ(contentsRow(4), std::string(31, ' '));
    EXPECT_EQ(session_.rowText(44).substr(47, 2), "1\xC4");
    session_.press(kUp);
    EXPECT_EQ(contentsRow(3).substr(0, 7), "Many 1 ");
    EXPECT_EQ(session_.attrAt(48, 3), attr(12, 6));
}

TEST_F(BankEditorTest, ScrollIndicatorFollowsTheFirstVisibleRow) {
    for (int i = 0; i < 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "I%03d.INS", i);
        writeInstrument(name, instrumentRecord(name, name, 0));
    }
    start();
    auto indicator = [&] {
        std::string column;
        for (int row = 4; row <= 43; ++row) column += static_cast<char>(session_.charAt(34, row));
        return column;
    };
    EXPECT_EQ(indicator(), std::string(17, '\xBA') + std::string(22, '\xB3') + "\xB3");
    EXPECT_EQ(session_.attrAt(34, 4), attr(9, 0));
    EXPECT_EQ(session_.attrAt(34, 21), attr(5, 1));
    EXPECT_EQ(session_.attrAt(34, 43), attr(9, 0)); // the active frame: the track stops short
    pressTimes(kDown, 99);
    EXPECT_EQ(instrumentRow(43).substr(0, 8), "I099.INS");
    EXPECT_EQ(indicator(), std::string(23, '\xB3') + std::string(17, '\xBA'));
}

TEST_F(BankEditorTest, NamesWithControlBytesStayAsTheyAreInTheCells) {
    std::string longName;
    for (int c = 1; c <= 27; ++c) longName += static_cast<char>(c);
    writeInstrument("CTRL.INS", instrumentRecord("CTRL.INS", longName, 0));
    dir_.write("B.FIB", bankOf({instrumentRecord("X", std::string("\0\x1b[2J\x07", 6), 0)}));
    start();
    for (int c = 1; c <= 27; ++c) EXPECT_EQ(session_.charAt(2 + c, 3), c);
    EXPECT_EQ(contentsRow(3).substr(0, 6), std::string("\0\x1b[2J\x07", 6));
    session_.press(kEsc);
    EXPECT_EQ(machine_.takeOutput(), "Succesful exit\n");
}

TEST_F(BankEditorTest, EscEndsIn80x25WithTheExitLine) {
    start();
    session_.press(kEsc);
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    EXPECT_EQ(machine_.video().rows(), 25);
    EXPECT_EQ(machine_.takeOutput(), "Succesful exit\n");
    EXPECT_EQ(machine_.heap().memAvail(), 600000u); // every node given back
}

} // namespace
} // namespace marvolt
