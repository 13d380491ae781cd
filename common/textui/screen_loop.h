// The one polling loop of every full screen: an idle turn, then a waiting key, offered first to the
// program's shared keys and then to the screen.
#pragma once
#include <functional>
#include <optional>

#include "common/textui/key.h"
#include "common/textui/screen.h"

namespace pc {
class Machine;
}

namespace marvolt {

// Keys every screen of a program shares (function keys, Esc). Gives what happens next for a
// shared key, nothing for a key the screen is to see.
using SharedKeys = std::function<std::optional<Next>(Key)>;

// Draws the screen and polls until a key asks to leave; then calls onLeave and gives the
// screen's exit code, for a program that is one screen.
int runScreen(pc::Machine& machine, Screen& screen, const SharedKeys& shared = {});

} // namespace marvolt
