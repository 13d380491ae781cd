// Where the song browser draws its slots, and its directory rule.
#include "tracker/screens/song_browser_view.h"

namespace marvolt {

namespace {
constexpr int kFirstNameColumn = 3;
constexpr int kColumnSpacing = 15;
} // namespace

BrowserPlace browserSlotPlace(int slot) {
    return {kFirstNameColumn + kColumnSpacing * (slot / kBrowserColumnRows),
            kBrowserFirstRow + slot % kBrowserColumnRows};
}

bool songDirectoryUsable(const std::string& songDirectory) {
    return !songDirectory.empty() && (songDirectory.back() == '/' || songDirectory.back() == '\\');
}

} // namespace marvolt
