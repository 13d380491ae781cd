// The tracker from start-up to exit on a headless machine.
#include <gtest/gtest.h>

#include "tests/support/tracker_run.h"
#include "tracker/shell/title_and_quotes.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using StartupTest = testing::TrackerRun;

TEST_F(StartupTest, StartScreenShowsTitlePanelAndDetection) {
    startTracker();
    ASSERT_FALSE(session_.finished());
    EXPECT_EQ(machine_.video().rows(), 50);
    EXPECT_FALSE(machine_.video().blink());

    const std::string title = titleLine();
    ASSERT_EQ(title.size(), 74u);
    EXPECT_EQ(session_.rowText(1).substr(3, 74), title); // centred: column 4
    EXPECT_EQ(session_.attrAt(4, 1), 15);
    EXPECT_EQ(session_.charAt(1, 2), 0xDB);
    EXPECT_EQ(session_.attrAt(1, 2), 0x00);

    struct CellCheck {
        int col, row;
        uint8_t ch, attribute;
    };
    const CellCheck panel[] = {
        {8, 4, 'S', 15 + 16},   {2, 5, 'I', 15 + 16},   {7, 6, 'O', 15 + 16},
        {44, 6, 'F', 15 + 16},  {44, 7, 'B', 15 + 16},  {12, 3, 0xCD, 2 + 16},
        {13, 3, 0xC6, 2 + 16},  {41, 3, 0xB7, 2 + 16},  {12, 4, 0xC8, 13 + 16},
        {12, 8, 0xCC, 13 + 16}, {15, 8, 0xB6, 13 + 16}, {15, 7, 0xCB, 1},
        {20, 6, 0xCB, 1},       {28, 6, 0xCB, 1},       {24, 6, 0xCA, 13 + 16},
        {43, 6, 0xB6, 13 + 16}, {41, 4, 0xCE, 2 + 16},  {43, 5, 0xB5, 2 + 16},
        {51, 3, 0xCD, 2 + 16},  {60, 3, 0xB7, 2 + 16},  {60, 4, 0xB5, 2 + 16},
        {60, 5, 0xB6, 13 + 16}, {59, 5, 0xCB, 1},       {58, 6, 0xCB, 1},
        {53, 7, 0xCB, 1},       {58, 7, 0xB6, 13 + 16}, {53, 8, 0xB6, 13 + 16},
        {13, 5, '0', 12},       {14, 5, '1', 12},       {15, 5, ':', 12},
        {13, 6, '0', 12},       {16, 6, '/', 12},       {19, 6, '0', 12},
        {52, 7, '3', 12},       {13, 7, '0', 12},       {37, 7, '0', 12},
        {38, 7, '1', 12},       {25, 6, ' ', 13},       {52, 5, ' ', 15},
    };
    for (const CellCheck& c : panel) {
        EXPECT_EQ(session_.charAt(c.col, c.row), c.ch) << c.col << "," << c.row;
        EXPECT_EQ(session_.attrAt(c.col, c.row), c.attribute) << c.col << "," << c.row;
    }
    EXPECT_EQ(session_.rowText(14).substr(2, 39), "OPL3 succesfully detected at 388h (904)");
    EXPECT_EQ(session_.attrAt(3, 14), 13 + 16);
    // Freemem: what the heap has left after the font and the 64 patterns, left-aligned in 6.
    const std::string freeMem = std::to_string(machine_.heap().memAvail());
    EXPECT_EQ(session_.rowText(6).substr(51, freeMem.size()), freeMem);
}

TEST_F(StartupTest, EscThenYesExitsWithBannerAndRewrittenIni) {
    startTracker();
    dir_.write("MARVOL.INI", "x\r\ny\r\nFLIPSTEREO\r\n"); // replaced by what the tracker holds
    session_.type({kEsc});
    EXPECT_NE(session_.rowText(32).find("Really exit to dos? y/n"), std::string::npos);
    session_.press(key('y'));
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    const std::string out = machine_.takeOutput();
    const std::string prefix = "Marvolt v1.06 says : ";
    ASSERT_EQ(out.substr(0, prefix.size()), prefix);
    EXPECT_EQ(out.size(), prefix.size() + 21 + 1);
    EXPECT_EQ(out.back(), '\n');
    const std::string d = dir_.path() + "/";
    EXPECT_EQ(dir_.read("MARVOL.INI"), d + "SONG/\r\n" + d + "INST/\r\nNOFLIPSTEREO\r\n");
    EXPECT_EQ(machine_.video().rows(), 25);
    EXPECT_EQ(machine_.interrupts().divisor(), 65535u);
}

TEST_F(StartupTest, AnyOtherKeyAtThePromptReturnsToThePatternEditor) {
    startTracker();
    session_.press(kF3); // instrument editor
    EXPECT_EQ(app_.screenId, kScreenInstrumentEditor);
    for (pc::BiosKey answer : {key('n'), kUp, key('Y' + 1)}) {
        session_.press(kEsc);
        session_.press(answer);
        EXPECT_FALSE(session_.finished());
        EXPECT_EQ(app_.screenId, kScreenPatternEditor);
        EXPECT_NE(session_.rowText(15).find(" Pattern editor "), std::string::npos);
    }
}

TEST_F(StartupTest, PlayKeysStartAndStopTheReplayFromAnyScreen) {
    startTracker();
    session_.press(kF6); // loop the current pattern
    session_.advanceTicks(20);
    session_.step();
    EXPECT_TRUE(app_.replay.state.playing);
    EXPECT_EQ(session_.rowText(13).substr(0, 10), "Playing.. ");
    session_.press(kF8);
    session_.step();
    EXPECT_FALSE(app_.replay.state.playing);
    EXPECT_EQ(session_.charAt(1, 13), 0xDB);
    session_.press(kF5); // F5 with an empty order list: nothing to play
    EXPECT_FALSE(app_.replay.state.playing);
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    {
        pc::InterruptsOff lock(machine_);
        app_.song.orderList[0] = 0;
    }
    session_.press(kF5); // the song, on the player screen
    EXPECT_EQ(app_.screenId, kScreenPlayer);
    EXPECT_TRUE(app_.replay.state.playing);
}

TEST_F(StartupTest, OplParameterForcesOpl3OnAnOpl2Card) {
    testing::TempDir dir;
    testing::copyScreenFiles(dir);
    testing::TrackerSession run(dir, pc::OplChipType::Opl2);
    run.fresh.machine.dos().setArgs({"OPL3"});
    run.start();
    EXPECT_EQ(run.session.rowText(14).substr(2, 25), "OPL2 succesfully detected");
    EXPECT_TRUE(run.fresh.app.replay.sound.opl3Present);
    EXPECT_TRUE(run.fresh.app.song.settings.opl3);
}

TEST(StartupMemory, TooLittleMemoryForThePatternsEndsTheProgram) {
    testing::TempDir dir;
    testing::copyScreenFiles(dir);
    testing::TrackerSession run(dir, pc::OplChipType::Opl3,
                                {.conventionalBytes = 300000, .textMode50 = false});
    pc::Machine& machine = run.fresh.machine;
    run.start();
    ASSERT_TRUE(run.session.finished());
    EXPECT_EQ(run.session.exitCode(), 1);
    EXPECT_EQ(machine.takeOutput(), "Out of conventional memory, you need about 590kB..\n");
    EXPECT_EQ(machine.video().rows(), 25);
}

} // namespace
} // namespace marvolt
