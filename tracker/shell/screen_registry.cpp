// The tracker's screens. A screen still to be written runs as the placeholder under its title.
#include "tracker/shell/screen_registry.h"

#include <array>

#include "tracker/screens/help_screen.h"
#include "tracker/screens/order_screen.h"
#include "tracker/screens/pattern_editor_screen.h"
#include "tracker/screens/player_screen.h"
#include "tracker/screens/song_browser_screen.h"
#include "tracker/shell/placeholder_screen.h"

namespace marvolt {

namespace {
std::unique_ptr<Screen> placeholder(TrackerApp& app, const ScreenEntry& entry) {
    return std::make_unique<PlaceholderScreen>(app, entry);
}

// The song browser has no help page: F10 does nothing there.
constexpr std::array<Key, 1> kSongBrowserOwnKeys = {Key::extended(0x44)};
// F5 on the player screen enters it again, also while the song plays.
constexpr std::array<Key, 1> kPlayerOwnKeys = {Key::extended(0x3F)};

const std::array<ScreenEntry, 6> kScreens = {{
    {kScreenOrderList, " Order list / Parameters ", 3, {}, makeOrderScreen},
    {kScreenPatternEditor, " Pattern editor ", 1, {}, makePatternEditor},
    {kScreenInstrumentEditor, " Instruments ", 2, {}, placeholder},
    {kScreenPlayer, " Player ", 5, kPlayerOwnKeys, makePlayerScreen},
    {kScreenHelp, " Help ", kLastHelpPage, {}, makeHelpScreen},
    {kScreenSongBrowser, " Retrieve song ", kLastHelpPage, kSongBrowserOwnKeys, makeSongBrowser},
}};
} // namespace

std::span<const ScreenEntry> trackerScreens() {
    return kScreens;
}

const ScreenEntry* findScreen(ScreenId id) {
    for (const ScreenEntry& e : kScreens)
        if (e.id == id) return &e;
    return nullptr;
}

} // namespace marvolt
