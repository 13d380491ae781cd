// The keys every tracker screen shares: F1, F2, F3 and F10 choose a screen, Esc the exit
// prompt, and the five play keys run the replay's play operations.
#pragma once
#include <cstdint>
#include <optional>

#include "common/textui/key.h"
#include "common/textui/screen.h"
#include "tracker/shell/screen_id.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

enum class PlayKey : uint8_t { None, PlaySong, RestartSong, PlayFromOrder, PlayPattern, StopPlay };

// What a shared key does: choose a screen (target) or run a play operation.
struct SharedKey {
    Key key;
    ScreenId target = kScreenNone;
    PlayKey play = PlayKey::None;
};

// The shared key a key is on `screen`, if any: none for a key the screen takes itself.
// Shift+F1 counts as F10.
std::optional<SharedKey> findSharedKey(const ScreenEntry& screen, Key key);

// Runs a play operation and does what it reports: row 13 cleared while the status line is
// enabled, the player screen chosen.
void runPlayKey(TrackerApp& app, PlayKey play);

// A shared key on the running screen: acts and says whether the screen ends (another ScreenId
// was chosen). Nothing for a key that is not shared there.
std::optional<Next> handleSharedKey(TrackerApp& app, const ScreenEntry& screen, Key key);

} // namespace marvolt
