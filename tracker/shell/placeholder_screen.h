// A stand-in for screens not built yet: draws the shared layout and the title bar, takes Esc.
#pragma once
#include <cstdint>

namespace marvolt {

void runPlaceholderScreen(uint8_t screenId);
// The shared function keys: F1, F2, F3 screens, F10 help, Esc the exit prompt.
// Returns true when the key chose another screen.
bool handleSharedKey(uint8_t extendedCode, bool isEscape);

} // namespace marvolt
