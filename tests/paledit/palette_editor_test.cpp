// The palette editor on a headless machine: start, the role names, the marker, the six
// letters and the arrows, saving and leaving.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "common/textui/colour_roles.h"
#include "common/textui/screen_font.h"
#include "tests/paledit/palette_editor_run.h"
#include "tests/support/file_size_limit.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using PaletteEditorTest = testing::PaletteEditorRun;

pc::Rgb6 shown(pc::Machine& machine, int roleIndex) {
    return machine.dac().entry(dacIndex[static_cast<size_t>(roleIndex)]);
}

TEST_F(PaletteEditorTest, MissingOrShortPaletteEndsWithExitCode1) {
    struct Case {
        const char* contents; // nullptr: no file
        size_t size;
        const char* message;
    };
    const std::string bytes(47, '\x10');
    for (const Case& c : {Case{nullptr, 0, "marvol.pal not found.\n"},
                          Case{bytes.data(), 47, "marvol.pal is damaged.\n"},
                          Case{bytes.data(), 0, "marvol.pal is damaged.\n"}}) {
        pc::Machine machine;
        pc::HeadlessSession session(machine);
        testing::TempDir dir;
        if (c.contents) dir.write("marvol.pal", std::string(c.contents, c.size));
        machine.dos().setCurrentDirectory(dir.path());
        session.start([&] { return paledit::runPaletteEditor(machine); });
        ASSERT_TRUE(session.finished());
        EXPECT_EQ(session.exitCode(), 1);
        EXPECT_EQ(machine.takeOutput(), c.message);
    }
}

TEST_F(PaletteEditorTest, StartShowsEachRoleInItsOwnColourAndNoMarker) {
    start(testing::countingPalette() + "extra"); // a longer file gives its first 48 bytes
    EXPECT_EQ(machine_.video().rows(), 25);
    for (int i = 0; i < 16; ++i) {
        const std::string label = colour::kRoleLabels[static_cast<size_t>(i)];
        EXPECT_EQ(session_.rowText(i + 1).substr(0, label.size() + 1), label + " ");
        EXPECT_EQ(session_.attrAt(1, i + 1), i); // colour i on colour 0
        EXPECT_EQ(session_.charAt(26, i + 1), ' ');
        const pc::Rgb6 rgb = shown(machine_, i);
        EXPECT_EQ(rgb, (pc::Rgb6{uint8_t(3 * i), uint8_t(3 * i + 1), uint8_t(3 * i + 2)})) << i;
    }
    EXPECT_EQ(session_.rowText(20).substr(0, 26), "Marvolt palette-editor 0.5");
    EXPECT_EQ(session_.rowText(21).substr(0, 54),
              "Move up down using arrows, change r,g,b using QW,AS,ZX");
    EXPECT_EQ(session_.rowText(22).substr(0, 19), "Save and exit : 'T'");
    EXPECT_EQ(session_.rowText(23).substr(0, 25), "Exit without saving : ESC");
    EXPECT_EQ(session_.attrAt(1, 23), 15);
}

TEST_F(PaletteEditorTest, MarkerFollowsTheArrowsAndStopsAtBothEnds) {
    start();
    session_.press(kUp); // on the first row: nothing moves, the marker is drawn
    EXPECT_EQ(session_.rowText(1).substr(25, 14), "<-- 0  1  2   ");
    EXPECT_EQ(session_.attrAt(26, 1), 12 + 16);
    session_.press(kDown);
    EXPECT_EQ(session_.attrAt(26, 1), 0); // erased in 0 on 0
    EXPECT_EQ(session_.rowText(2).substr(25, 11), "<-- 3  4  5");
    EXPECT_EQ(session_.attrAt(36, 2), 12 + 16);
    pressTimes(kDown, 20);
    EXPECT_EQ(session_.rowText(16).substr(25, 14), "<-- 45  46  47");
    EXPECT_EQ(session_.attrAt(26, 16), 12 + 16);
    EXPECT_EQ(session_.attrAt(26, 15), 0);
    EXPECT_EQ(session_.charAt(26, 17), ' ');
}

TEST_F(PaletteEditorTest, LettersStepOneComponentInEitherCaseAndPgDnIsNotQ) {
    std::string palette = testing::countingPalette();
    palette[3] = 63; // role 1's red at the top
    palette[5] = 0;  // role 1's blue at the bottom
    palette[6] = 70; // role 2's red above what a step reaches
    start(palette);
    session_.press(kDown);
    struct Case {
        pc::BiosKey key;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {key('w'), 63, 4, 0},
        {key('W'), 63, 4, 0},
        {key('q'), 62, 4, 0},
        {key('Q'), 61, 4, 0},
        {kPgDn, 61, 4, 0},
        {key('s'), 61, 5, 0},
        {key('A'), 61, 4, 0},
        {key('z'), 61, 4, 0},
        {key('x'), 61, 4, 1},
        {key('X'), 61, 4, 2},
        {pc::altLetter('x'), 61, 4, 2},
    };
    for (const Case& c : cases) {
        const uint32_t writes = machine_.dac().generation();
        session_.press(c.key);
        const bool letter = c.key.ch != 0;
        EXPECT_EQ(shown(machine_, 1), (pc::Rgb6{c.r, c.g, c.b})) << int(c.key.ch);
        // Each letter writes all sixteen colours again, even at a limit.
        EXPECT_EQ(machine_.dac().generation() - writes, letter ? 48u : 0u) << int(c.key.ch);
    }
    EXPECT_EQ(session_.rowText(2).substr(25, 13), "<-- 61  4  2 ");
    session_.press(kDown);
    session_.press(key('w'));
    EXPECT_EQ(shown(machine_, 2).r, 70 & 0x3F); // the register keeps the low six bits
    session_.press(key('q'));
    session_.press(key('t'));
    ASSERT_TRUE(session_.finished());
    const std::string saved = dir_.read("MARVOL.PAL");
    ASSERT_EQ(saved.size(), 48u);
    EXPECT_EQ(saved[6], 69);
    EXPECT_EQ(saved.substr(3, 3), std::string("\x3D\x04\x02", 3));
}

TEST_F(PaletteEditorTest, SavingWritesExactly48BytesAndLeavesTheColoursOnScreen) {
    start(testing::countingPalette() + "tail");
    session_.press(key('W'));
    session_.press(key('T'));
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    EXPECT_EQ(machine_.takeOutput(), "marvol.pal saved\n");
    std::string expected = testing::countingPalette();
    expected[0] = 1;
    EXPECT_EQ(dir_.read("MARVOL.PAL"), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
    EXPECT_EQ(shown(machine_, 0).r, 1);
    EXPECT_EQ(machine_.video().rows(), 25);
    EXPECT_EQ(session_.rowText(1), std::string(80, ' '));
    EXPECT_EQ(session_.attrAt(1, 1), 15);
}

TEST_F(PaletteEditorTest, EscLeavesTheFileAsItWas) {
    start();
    session_.press(key('x'));
    session_.press(kEsc);
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    EXPECT_EQ(machine_.takeOutput(), "Exit without saving\n");
    EXPECT_EQ(dir_.read("MARVOL.PAL"), testing::countingPalette());
    EXPECT_EQ(shown(machine_, 0).b, 3); // the edited colours stay until the next mode set
}

// What stands where MARVOL.PAL is written: the disk fills up during the write, or a directory
// or a FIFO has taken the name. Each time the editor stays with its colours, and once the way
// is clear again T saves them.
TEST_F(PaletteEditorTest, AFailedSaveSaysWhyAndKeepsEditingWithTheColours) {
    struct Case {
        const char* what;
        std::function<void(const testing::TempDir&)> block, unblock;
        const char* code;
        bool oldFileStays; // else the test itself took it away
    };
    std::unique_ptr<testing::FileSizeLimit> diskFull;
    const Case cases[] = {
        {"a full disk",
         [&](const testing::TempDir&) { diskFull = std::make_unique<testing::FileSizeLimit>(20); },
         [&](const testing::TempDir&) { diskFull.reset(); }, "101", true},
        {"a directory",
         [](const testing::TempDir& d) {
             std::filesystem::remove(d.file("MARVOL.PAL"));
             std::filesystem::create_directory(d.file("MARVOL.PAL"));
         },
         [](const testing::TempDir& d) { std::filesystem::remove(d.file("MARVOL.PAL")); }, "5",
         false},
        {"a FIFO",
         [](const testing::TempDir& d) {
             std::filesystem::remove(d.file("MARVOL.PAL"));
             ASSERT_EQ(::mkfifo(d.file("MARVOL.PAL").c_str(), 0600), 0);
         },
         [](const testing::TempDir& d) { std::filesystem::remove(d.file("MARVOL.PAL")); }, "5",
         false},
    };
    start();
    session_.press(key('W'));
    uint8_t red = 1;
    for (const Case& c : cases) {
        c.block(dir_);
        session_.press(key('t'));
        ASSERT_FALSE(session_.finished()) << c.what;
        const std::string message =
            std::string("marvol.pal could not be saved (DOS error ") + c.code + ").";
        EXPECT_EQ(session_.rowText(18).substr(0, message.size() + 1), message + " ") << c.what;
        EXPECT_EQ(session_.attrAt(1, 18), 15);
        EXPECT_EQ(session_.charAt(26, 1), '<') << "the marker is shown again";
        EXPECT_EQ(shown(machine_, 0).r, red) << c.what;
        EXPECT_EQ(machine_.takeOutput(), "") << c.what;
        if (c.oldFileStays) {
            EXPECT_EQ(dir_.read("MARVOL.PAL"), testing::countingPalette());
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
        }
        c.unblock(dir_);
        session_.press(key('W')); // still editing
        EXPECT_EQ(shown(machine_, 0).r, ++red) << c.what;
    }
    session_.press(key('T'));
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    EXPECT_EQ(machine_.takeOutput(), "marvol.pal saved\n");
    std::string expected = testing::countingPalette();
    expected[0] = static_cast<char>(red);
    EXPECT_EQ(dir_.read("marvol.pal"), expected);
}

} // namespace
} // namespace marvolt
