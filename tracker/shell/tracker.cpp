// The tracker's one state record.
#include "tracker/shell/tracker.h"

#include <memory>

#include "platform/machine.h"

namespace marvolt {

namespace {
std::unique_ptr<Tracker> gTracker = std::make_unique<Tracker>();
} // namespace

Replay& Tracker::engine() {
    if (!replayEngine) replayEngine = std::make_unique<Replay>(pc::machine(), song);
    return *replayEngine;
}

Tracker& tracker() {
    return *gTracker;
}

void resetTracker() {
    gTracker = std::make_unique<Tracker>();
}

} // namespace marvolt
