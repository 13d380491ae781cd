// The tracker's main program: start-up, the screen loop and the shutdown.
#pragma once

namespace marvolt {

// Runs the tracker on the current machine; returns the exit code (fatal paths end
// through pc::Machine::exit).
int trackerMain();

void allocatePatterns();
void runScreenLoop();

} // namespace marvolt
