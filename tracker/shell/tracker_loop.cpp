// The screen loop on the screen registry and the common polling loop.
#include "tracker/shell/tracker_loop.h"

#include "common/textui/screen_loop.h"
#include "tracker/shell/exit_prompt.h"
#include "tracker/shell/screen_registry.h"
#include "tracker/shell/shared_keys.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

void runCurrentScreen(TrackerApp& app) {
    const ScreenEntry* entry = findScreen(app.screenId);
    if (!entry) return;
    const std::unique_ptr<Screen> screen = entry->make(app, *entry);
    runScreen(app.machine, *screen,
              [&app, entry](Key key) { return handleSharedKey(app, *entry, key); });
}

void runScreenLoop(TrackerApp& app) {
    do {
        runCurrentScreen(app);
        if (app.screenId == kScreenExit) {
            runExitPrompt(app);
            if (app.screenId == kScreenNone) app.screenId = kScreenPatternEditor;
        }
    } while (app.screenId != kScreenExit);
}

} // namespace marvolt
