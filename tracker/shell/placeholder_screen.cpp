// The placeholder's layout: rows 9 to 13, the title bar, the key line and the status panel.
#include "tracker/shell/placeholder_screen.h"

#include "tracker/shell/playing_row.h"
#include "tracker/shell/screen_registry.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/title_bar.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

void PlaceholderScreen::draw() {
    TextScreen& s = app_.screen;
    for (int row = 9; row <= 13; ++row) s.fillRow(row, 1, 1);
    for (int row = 16; row <= 50; ++row) s.fillRow(row, 0, 0);
    drawTitleBar(s, entry_.title);
    s.writeAt(1, 9,
              "[F1]-Order [F2]-Pattern editor [F3]-Instruments [F10]-Help      [ESC]-dos      ", 12,
              1);
    drawStatusPanel(app_);
}

void PlaceholderScreen::onIdle() {
    updatePlayingRow(app_);
}

} // namespace marvolt
