// The status panel's refresh: only what changed since the panel memory, the instrument by number.
#include "tracker/shell/status_panel.h"

#include "tests/support/tracker_fixture.h"

namespace marvolt {
namespace {

using StatusPanelTest = testing::TrackerTest;

TEST_F(StatusPanelTest, RefreshRedrawsChangedFieldsOnly) {
    Song& song = app().song;
    EditorState& e = app().editor;
    drawStatusPanel(app());
    EXPECT_EQ(textAt(13, 7, 2), "00");
    EXPECT_EQ(app().panel.pattern, 0);

    e.currentPattern = 42;
    e.cursorRow = 7;
    song.lastOrder = 12;
    song.name[0] = 'X';
    song.instrument(1).longName[0] = 'Q'; // same instrument number: not redrawn
    refreshStatusPanel(app());
    EXPECT_EQ(textAt(13, 7, 2), "42");
    EXPECT_EQ(textAt(25, 7, 2), "07");
    EXPECT_EQ(textAt(17, 6, 3), "012");
    EXPECT_EQ(charAt(13, 4), 'X');
    EXPECT_EQ(textAt(13, 5, 4), "01: ");
    EXPECT_EQ(app().panel.pattern, 42);

    forgetShownInstrument(app().panel);
    refreshStatusPanel(app());
    EXPECT_EQ(textAt(13, 5, 4), "01:Q");
    EXPECT_EQ(attrAt(16, 5), attr(12, 0));
    EXPECT_EQ(app().panel.instrument, 1);

    // Cells a refresh finds unchanged are not written again.
    app().screen.putCell(13, 7, 'z', 0x77);
    refreshStatusPanel(app());
    EXPECT_EQ(charAt(13, 7), 'z');
}

} // namespace
} // namespace marvolt
