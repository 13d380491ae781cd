// The exit prompt and the question about an unsaved song.
#pragma once

namespace marvolt {

// Waits for one key; an extended key counts as one key, both of its codes consumed.
// Returns the character, or 0 for an extended key.
unsigned char waitForOneKey();
void runExitPrompt();
void askToSaveBeforeExit();

} // namespace marvolt
