// The tracker's screen loop: the screen of the current ScreenId until one chooses another, the
// exit prompt when Esc was pressed, until the user confirms the exit.
#pragma once

namespace marvolt {

struct TrackerApp;

// Runs the screen of app.screenId once (nothing for a ScreenId without a screen).
void runCurrentScreen(TrackerApp& app);
void runScreenLoop(TrackerApp& app);

} // namespace marvolt
