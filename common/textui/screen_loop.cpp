// runScreen: the polling loop written once for every screen.
#include "common/textui/screen_loop.h"

#include "platform/machine.h"

namespace marvolt {

int runScreen(pc::Machine& machine, Screen& screen, const SharedKeys& shared) {
    screen.draw();
    for (;;) {
        if (screen.endedByItself()) break;
        screen.onIdle();
        const std::optional<Key> key = pollKey(machine);
        if (!key) continue;
        std::optional<Next> next = shared ? shared(*key) : std::nullopt;
        if (!next) next = screen.onKey(*key);
        if (*next == Next::Leave) break;
        if (*next == Next::Redraw) screen.draw();
    }
    screen.onLeave();
    return screen.exitCode();
}

} // namespace marvolt
