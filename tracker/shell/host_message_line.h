// What the host side has to say (a serial board behind or lost, a device gone) on the status
// line, one message a turn of the screen loop.
#pragma once

namespace marvolt {

struct TrackerApp;

// Shows the oldest host message not yet shown, while the status line is in use; a screen that
// has row 14 for itself leaves the messages waiting.
void showHostMessage(TrackerApp& app);

} // namespace marvolt
