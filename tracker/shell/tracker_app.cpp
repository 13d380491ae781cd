// TrackerApp: the parts wired together.
#include "tracker/shell/tracker_app.h"

namespace marvolt {

TrackerApp::TrackerApp(pc::Machine& m) : machine(m), screen(m), replay(m, song) {
    replay.statusLineTick = [this] { status.tick(); };
}

} // namespace marvolt
