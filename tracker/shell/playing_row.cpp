// updatePlayingRow.
#include "tracker/shell/playing_row.h"

#include "common/textui/colour_roles.h"
#include "tracker/shell/playing_status.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

void updatePlayingRow(TrackerApp& app) {
    if (app.replay.isPlaying())
        drawPlayingStatus(app.screen, app.replay);
    else
        app.screen.fillRow(13, colour::kBackgroundLight, colour::kBackgroundLight);
}

} // namespace marvolt
