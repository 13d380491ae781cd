// A tune typed from the keyboard, saved with Ctrl+W, cleared with Ctrl+N and found again with
// Ctrl+R: every Cell comes back as it was typed.
#include <gtest/gtest.h>

#include "tests/tracker/screens/pattern_screen_fixture.h"

namespace marvolt {
namespace {

using namespace pc::keys;

using testing::PatternScreenTest;

TEST_F(PatternScreenTest, TypedTuneSurvivesSaveAndLoadCellForCell) {
    startTracker();
    const pc::BiosKey pgUp{0, 0x49};
    typeText("qwerty");     // Track 1, rows 0..5, instrument 1
    typeKeys({pgUp, kTab}); // Track 2, row 0
    typeText("*zsx");       // octave 4; the lower row plays in octave 3
    typeKeys({kUp, kRight, kRight, kRight});
    typeText("7"); // row 2: instrument 07
    typeKeys({kUp, kRight, kRight});
    typeText("40"); // volume 40
    typeKeys({kUp, kRight, kRight});
    typeText("c"); // effect C
    typeKeys({kUp, kRight});
    typeText("8f");                                                   // parameter 8F
    typeKeys({pgUp, kAltB, kDown, kDown, kDown, kAltE, kAltC, kTab}); // copy rows 0..3
    typeKeys({kAltP, kAltB, kDown, kAltE, kAltQ, kAltI, kIns}); // Track 3: paste, edit the area
    typeText("+1");                                             // Pattern 1, a note cut
    ASSERT_EQ(app_.editor.currentPattern, 1);
    EXPECT_EQ(pattern(0).at(2, 2), (Cell{0x33, 7, 63 - 40, 3, 0x8F}));
    EXPECT_EQ(pattern(0).at(3, 3).note, 0x32); // pasted and transposed C-3
    EXPECT_EQ(pattern(0).at(3, 4), Cell{});    // the row inserted

    int filled = 0;
    for (int p = 0; p < 2; ++p)
        for (const Cell& c : pattern(p).cells) filled += c.note != kEmpty;
    EXPECT_EQ(filled, 13);
    std::vector<Pattern> typed;
    for (int p = 0; p < kPatterns; ++p) typed.push_back(pattern(p));

    typeKeys({kCtrlW});
    typeText("tune");
    typeKeys({kEnter, kCtrlN});
    typeText("yyy");
    ASSERT_EQ(pattern(0).at(1, 0).note, kEmpty);
    typeKeys({kCtrlR, kEnter});
    typeText("y"); // the cleared song counts as unsaved work: it goes to backup.mvt
    EXPECT_EQ(status().substr(2, 12), "Song loaded.");
    for (int p = 0; p < kPatterns; ++p)
        for (int i = 0; i < kCellsPerPattern; ++i)
            ASSERT_EQ(pattern(p).cells[size_t(i)], typed[size_t(p)].cells[size_t(i)])
                << "pattern " << p << " cell " << i;
    EXPECT_EQ(session_.rowText(4).substr(51, 8), "TUNE    ");
}

} // namespace
} // namespace marvolt
