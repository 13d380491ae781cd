// The song browser's cursor and scrolling.
#include "tracker/screens/song_browser_view.h"

#include <algorithm>

namespace marvolt {

namespace {
constexpr int kFirstNameColumn = 3;
constexpr int kColumnSpacing = 15;
} // namespace

SongBrowserView::SongBrowserView(int entryCount)
    : count_(std::max(entryCount, 0)), cursor_(count_ > 0 ? 1 : 0) {}

// Each step moves the cursor one entry; the view start then moves by the same number of steps
// when the cursor left the view, never past either end of the list.
void SongBrowserView::move(int wanted) {
    if (count_ == 0) return;
    const int target = std::clamp(cursor_ + wanted, 1, count_);
    const int steps = target - cursor_;
    cursor_ = target;
    if (cursor_ > lastOnView())
        first_ = std::min(first_ + steps, count_);
    else if (cursor_ < first_)
        first_ = std::max(first_ + steps, 1);
}

std::optional<int> SongBrowserView::entryInSlot(int slot) const {
    if (slot < 0 || slot >= kBrowserViewEntries) return std::nullopt;
    const int entry = first_ + slot;
    if (entry > count_) return std::nullopt;
    return entry;
}

BrowserPlace browserSlotPlace(int slot) {
    return {kFirstNameColumn + kColumnSpacing * (slot / kBrowserColumnRows),
            kBrowserFirstRow + slot % kBrowserColumnRows};
}

bool songDirectoryUsable(const std::string& songDirectory) {
    return !songDirectory.empty() && (songDirectory.back() == '/' || songDirectory.back() == '\\');
}

} // namespace marvolt
