// Every screen of the tracker's screen loop in one list: its ScreenId, its title, the help page
// F10 opens from it, the shared keys it takes itself, and how it is made.
#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "common/textui/key.h"
#include "common/textui/screen.h"
#include "tracker/shell/screen_id.h"
#include "tracker/shell/title_bar.h"

namespace marvolt {

struct TrackerApp;

// F10 keeps the help page last chosen.
inline constexpr uint8_t kLastHelpPage = 0;

struct ScreenEntry {
    ScreenId id;
    TitleBar title;   // drawn after each full drawing of the screen
    uint8_t helpPage; // the page F10 chooses, or kLastHelpPage
    // Shared keys (play keys included) that this screen handles in onKey instead.
    std::span<const Key> ownKeys;
    std::unique_ptr<Screen> (*make)(TrackerApp& app, const ScreenEntry& entry);
};

// The entry of a ScreenId that has a screen; null for the others (0, 99).
const ScreenEntry* findScreen(ScreenId id);

} // namespace marvolt
