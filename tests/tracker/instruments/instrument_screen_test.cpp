// The instrument editor as a user meets it: the layout and colours, the focus and its help
// lines, editing a field while a song plays, Ctrl+O, and the return from the browser.
#include <gtest/gtest.h>

#include "tests/tracker/instruments/instrument_screen_fixture.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using testing::brightPiano;

class InstrumentEditorScreenTest : public testing::InstrumentScreenTest {};

TEST_F(InstrumentEditorScreenTest, EntryDrawsTheListAndThePanelOfTheCurrentInstrument) {
    openEditor();
    slot(1) = brightPiano();
    typeKeys({kF1, kF3}); // in again, with the instrument in slot 1
    EXPECT_EQ(text(15).substr(33, 13), " Instruments ");
    EXPECT_EQ(cells(1, 9, 78),
              "[F1]-Order [F2]-Pattern editor    [F5]-Play [F8]-Stop [F10]-Help [ESC]-dos    ");
    EXPECT_EQ(cells(1, 10, 40), "This is the long name of the instrument.");
    EXPECT_EQ(cells(1, 11, 39), "Press alt+d to delete this instrument. ");
    EXPECT_EQ(colours(10), "15/1*79 1/1");
    EXPECT_EQ(session_.rowText(5).substr(12, 16), "01:Bright Piano "); // the status panel

    EXPECT_EQ(cells(5, 17, 35), "Instrument                  Dosname");
    EXPECT_EQ(cells(46, 18, 34), "   Bright Piano" + std::string(19, ' '));
    EXPECT_EQ(cells(1, 19, 44), "#01#Bright Piano               #PIANO.INS   ");
    EXPECT_EQ(cells(1, 20, 44), "#02#" + std::string(27, ' ') + "#            ");
    EXPECT_EQ(cells(1, 45, 4), "#27#");
    const std::string bar = "\xB3";
    EXPECT_EQ(cells(46, 19, 34), "Connection type    : AM           ");
    EXPECT_EQ(cells(46, 20, 34), "Feedback Strength  : 6            ");
    EXPECT_EQ(cells(46, 21, 34), "Modulator         " + bar + " Carrier      " + bar);
    EXPECT_EQ(cells(46, 22, 34), "Tremolo     : yes " + bar + " Tremolo: no  " + bar);
    EXPECT_EQ(cells(46, 23, 34), "Vibrato     : no  " + bar + " Vib.   : yes " + bar);
    EXPECT_EQ(cells(46, 26, 34), "Multiplier  : 01  " + bar + " Multip.: 12  " + bar);
    EXPECT_EQ(cells(46, 27, 34), "Lev Scaling : 2   " + bar + " Lev Sc.: 0   " + bar);
    EXPECT_EQ(cells(46, 28, 34), "Volume      : 45  " + bar + " Volume : 63  " + bar);
    EXPECT_EQ(cells(46, 29, 34), "Attack Rate : 15  " + bar + " Attack : 01  " + bar);
    EXPECT_EQ(cells(46, 31, 34), "Sustain lev.: 13  " + bar + " Sustain: 00  " + bar);
    EXPECT_EQ(cells(46, 32, 34), "Release Rate: 07  " + bar + " Release: 00  " + bar);
    EXPECT_EQ(cells(46, 33, 34), "Waveform    : 1  \xE6" + bar + " Wavef. : 7  \xEC" + bar);

    EXPECT_EQ(colours(17), "0/0*4 15/0*35 0/0*5 13/0*36");
    EXPECT_EQ(colours(18), "0/0*44 2/0 15/11*34 13/0");
    // The long-name highlight with the text cursor on its first character.
    EXPECT_EQ(colours(19), "0/0 12/2*2 0/0 15/8 14/13*26 0/0 12/2*12 2/0 15/1*21 12/0*2 "
                           "15/1*11 13/0");
    EXPECT_EQ(colours(22), "0/0 12/2*2 0/0 12/2*27 0/0 12/2*12 2/0 15/1*14 13/0*3 15/1*12 "
                           "11/0*3 15/1*2 13/0");
    EXPECT_EQ(colours(33), "0/0 12/2*2 0/0 12/2*27 0/0 12/2*12 2/0 15/1*14 12/0*4 15/1*11 "
                           "12/0*4 15/1 13/0");
    EXPECT_EQ(colours(34), "0/0 12/2*2 0/0 12/2*27 0/0 12/2*12 2/0*36");
}

TEST_F(InstrumentEditorScreenTest, TabMovesTheHighlightAndTheHelpLines) {
    openEditor();
    typeKeys({kTab});
    const std::string dosHelp =
        "The dos-name, if you now save, it will have this name on the disk.";
    EXPECT_EQ(cells(1, 10, 79), dosHelp + std::string(79 - dosHelp.size(), ' '));
    EXPECT_EQ(cells(1, 11, 67),
              "Load instrument pressing (Enter), save instrument pressing (Ctrl+O)");
    EXPECT_EQ(session_.attrAt(5, 19), attr(12, 2)); // the long name's colours are back
    EXPECT_EQ(session_.attrAt(33, 19), attr(15, 8));
    EXPECT_EQ(session_.attrAt(34, 19), attr(14, 13));
    EXPECT_EQ(session_.attrAt(45, 19), attr(2, 0));

    typeKeys({kTab}); // the panel, on the connection field
    EXPECT_EQ(cells(1, 10, 74),
              "Connection, two choices, FM and AM, the FM gives you more complex sounds, ");
    EXPECT_EQ(session_.attrAt(33, 19), attr(12, 2));
    EXPECT_EQ(session_.attrAt(67, 19), attr(15, 8));
    typeKeys({kDown, kDown, kRight, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
              kDown, kDown}); // to the waveform field, carrier column
    EXPECT_EQ(cells(1, 10, 50), "Waveform select, 0-7, in opl2 there are just 0-3. ");
    EXPECT_EQ(cells(1, 11, 22), "0 is normal sinewave. ");
    EXPECT_EQ(session_.attrAt(75, 33), attr(15, 8));
    EXPECT_EQ(session_.attrAt(67, 19), attr(12, 0));

    typeKeys({kShiftTab}); // back to the DOS name
    EXPECT_EQ(session_.attrAt(75, 33), attr(12, 0));
    EXPECT_EQ(session_.attrAt(33, 19), attr(15, 8));
}

TEST_F(InstrumentEditorScreenTest, AnEditIsSentAtOnceToTheTracksPlayingTheInstrument) {
    openEditor();
    slot(5) = brightPiano();
    Pattern& p = pattern(0);
    p.at(3, 0) = Cell{0x41, 5, kEmpty, 0, 0};
    p.at(7, 0) = Cell{0x45, 5, kEmpty, 0, 0};
    p.at(5, 0) = Cell{0x43, 4, kEmpty, 0, 0};
    typeKeys({kF6}); // pattern 0 plays
    for (int i = 0; i < 20 && app_.replay.state.tracks[3].instrument != 5; ++i)
        session_.advanceTicks(1);
    ASSERT_EQ(app_.replay.state.tracks[7].instrument, 5);
    typeKeys({kDown, kDown, kDown, kDown, kTab, kTab}); // instrument 5, then its panel
    for (int i = 0; i < 8; ++i) typeKeys({kDown});      // volume
    run_.card.setLogging(true);
    (void)run_.card.takeLog();
    typeText("2"); // modulator volume 45 becomes 25: attenuation 38 with level scaling 2
    EXPECT_EQ(slot(5).mod40, 0x80 | 38);
    EXPECT_TRUE(app_.song.modified);
    EXPECT_EQ(cells(60, 28, 2), "25");
    std::vector<uint8_t> c0Writes, levels;
    for (const pc::OplWrite& w : run_.card.takeLog()) {
        EXPECT_EQ(w.bank, 0);
        if ((w.reg & 0xF0) == 0xC0) c0Writes.push_back(w.reg);
        if (w.reg == 0x49 || w.reg == 0x50) levels.push_back(w.value);
    }
    // Track 3 plays on channel 5 (C4h, modulator 49h), track 7 on channel 7 (C6h, 50h); track
    // 5 plays instrument 4 and hears nothing of it.
    EXPECT_EQ(c0Writes, (std::vector<uint8_t>{0xC4, 0xC6}));
    EXPECT_EQ(levels, (std::vector<uint8_t>{0x80 | 38, 0x80 | 38}));
}

TEST_F(InstrumentEditorScreenTest, CtrlOSavesTheSlotUnderItsDosName) {
    openEditor();
    slot(1) = brightPiano();
    slot(1).dosName = blankText<12>();
    typeKeys({kF1, kF3, kTab});
    typeKeys({kCtrlO}); // a blank name: nothing written, nothing said, but marked
    EXPECT_TRUE(std::filesystem::is_empty(instDir()));
    EXPECT_TRUE(app_.song.modified);
    EXPECT_EQ(status().find("saved"), std::string::npos);

    typeText("..");
    typeKeys({kCtrlO});
    EXPECT_EQ(status().substr(2, 29), "Can't use \"..\" as a file name");
    EXPECT_TRUE(std::filesystem::is_empty(instDir()));

    typeKeys({kLeft, kLeft});
    typeText("piano.i");
    typeKeys({kCtrlO});
    EXPECT_EQ(status().substr(2, 32), "Instrument saved as PIANO.I     ");
    const DiskInstrument disk = toDisk(slot(1));
    EXPECT_EQ(dir_.read("INST/PIANO.I"), std::string(disk.begin(), disk.end()));
    EXPECT_EQ(session_.attrAt(3, 14), attr(15, 1));

    std::filesystem::remove_all(instDir()); // the directory is gone: the create fails
    typeKeys({kCtrlO});
    EXPECT_EQ(status().substr(2, 43), "Path not found (PIANO.I      was no saved.)");
    EXPECT_EQ(session_.attrAt(3, 14), attr(15, 2));
}

TEST_F(InstrumentEditorScreenTest, TheBrowserReturnsToTheDosNameWithTheLoadedInstrument) {
    const DiskInstrument disk = toDisk(brightPiano());
    dir_.write("INST/PIANO.INS", std::string(disk.begin(), disk.end()));
    openEditor();
    typeKeys({kDown, kTab, kEnter});
    EXPECT_EQ(text(15).substr(29, 21), " Retrieve instrument ");
    typeKeys({kEnter});
    EXPECT_EQ(app_.screenId, kScreenInstrumentEditor);
    EXPECT_EQ(slot(2), brightPiano());
    EXPECT_EQ(status().substr(2, 18), "Instrument loaded.");
    EXPECT_EQ(session_.attrAt(3, 14), attr(13, 1));
    EXPECT_EQ(text(15).substr(33, 13), " Instruments ");
    EXPECT_EQ(cells(1, 20, 44), "#02#Bright Piano               #PIANO.INS   ");
    EXPECT_EQ(cells(46, 19, 24), "Connection type    : AM ");
    EXPECT_EQ(session_.attrAt(33, 20), attr(15, 8));
    EXPECT_EQ(session_.rowText(5).substr(12, 16), "02:Bright Piano ");
    EXPECT_EQ(text(9), std::string(80, '#')); // the key line and help wait for the next focus

    typeKeys({kEnter, kF1}); // F1 in the browser: the order list
    EXPECT_EQ(app_.screenId, kScreenOrderList);
}

// F3 in the browser enters the editor as F3 does from another screen: the key line and the
// focus's help lines come back with the rest, not the blank rows a load leaves.
TEST_F(InstrumentEditorScreenTest, F3InTheBrowserEntersTheEditorAsFromAnotherScreen) {
    const DiskInstrument disk = toDisk(brightPiano());
    dir_.write("INST/PIANO.INS", std::string(disk.begin(), disk.end()));
    openEditor();
    typeKeys({kTab, kEnter, kF3});
    EXPECT_EQ(app_.screenId, kScreenInstrumentEditor);
    std::vector<std::string> shown;
    for (int row = 1; row <= 50; ++row)
        if (row != 14) shown.push_back(text(row) + " " + colours(row));

    typeKeys({kF2, kF3}); // F2, then F3
    std::vector<std::string> entered;
    for (int row = 1; row <= 50; ++row)
        if (row != 14) entered.push_back(text(row) + " " + colours(row));
    EXPECT_EQ(shown, entered);
    EXPECT_EQ(cells(1, 9, 11), "[F1]-Order ");
}

} // namespace
} // namespace marvolt
