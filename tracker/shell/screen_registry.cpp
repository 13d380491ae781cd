// The tracker's screens. A screen still to be written runs as the placeholder under its title.
#include "tracker/shell/screen_registry.h"

#include <array>

#include "tracker/shell/placeholder_screen.h"

namespace marvolt {

namespace {
std::unique_ptr<Screen> placeholder(TrackerApp& app, const ScreenEntry& entry) {
    return std::make_unique<PlaceholderScreen>(app, entry);
}

const std::array<ScreenEntry, 6> kScreens = {{
    {kScreenOrderList, " Order list / Parameters ", 3, {}, placeholder},
    {kScreenPatternEditor, " Pattern editor ", 1, {}, placeholder},
    {kScreenInstrumentEditor, " Instruments ", 2, {}, placeholder},
    {kScreenPlayer, " Player ", 5, {}, placeholder},
    {kScreenHelp, " Help ", kLastHelpPage, {}, placeholder},
    {kScreenSongBrowser, " Retrieve song ", kLastHelpPage, {}, placeholder},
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
