// The tracker's one state record.
#include "tracker/shell/tracker.h"

#include <memory>

namespace marvolt {

namespace {
std::unique_ptr<Tracker> gTracker = std::make_unique<Tracker>();
} // namespace

Tracker& tracker() {
    return *gTracker;
}

void resetTracker() {
    gTracker = std::make_unique<Tracker>();
}

} // namespace marvolt
