// The tracker's screens.
#include "tracker/shell/screen_registry.h"

#include <array>

#include "tracker/instruments/instrument_screen.h"
#include "tracker/screens/help_screen.h"
#include "tracker/screens/order_screen.h"
#include "tracker/screens/pattern_editor_screen.h"
#include "tracker/screens/player_screen.h"
#include "tracker/screens/song_browser_screen.h"

namespace marvolt {

namespace {
// The song browser has no help page: F10 does nothing there.
constexpr std::array<Key, 1> kSongBrowserOwnKeys = {keys::kF10};
// F5 on the player screen enters it again, also while the song plays.
constexpr std::array<Key, 1> kPlayerOwnKeys = {keys::kF5};

const std::array<ScreenEntry, 6> kScreens = {{
    {kScreenOrderList, {.text = " Order list / Parameters "}, 3, {}, makeOrderScreen},
    {kScreenPatternEditor,
     {.text = " Pattern editor ", .bg = colour::kBackgroundLight},
     1,
     {},
     makePatternEditor},
    {kScreenInstrumentEditor, {.text = " Instruments "}, 2, {}, makeInstrumentEditor},
    {kScreenPlayer, {.text = " Player ", .row = 9}, 5, kPlayerOwnKeys, makePlayerScreen},
    {kScreenHelp, {.text = " Help ", .row = 9}, kLastHelpPage, {}, makeHelpScreen},
    {kScreenSongBrowser,
     {.text = " Retrieve song "},
     kLastHelpPage,
     kSongBrowserOwnKeys,
     makeSongBrowser},
}};
} // namespace

const ScreenEntry* findScreen(ScreenId id) {
    for (const ScreenEntry& e : kScreens)
        if (e.id == id) return &e;
    return nullptr;
}

} // namespace marvolt
