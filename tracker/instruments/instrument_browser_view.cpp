// The instrument browser's selection and scrolling.
#include "tracker/instruments/instrument_browser_view.h"

#include <algorithm>

namespace marvolt {

InstrumentBrowserView::InstrumentBrowserView(int entryCount)
    : count_(std::max(entryCount, 0)), selected_(count_ > 0 ? 1 : 0) {}

// The move counts its steps; when the selection leaves the view, the view's first entry moves
// by the same number of steps, never past either end of the listing.
void InstrumentBrowserView::move(int wanted) {
    if (count_ == 0) return;
    const int target = std::clamp(selected_ + wanted, 1, count_);
    const int steps = target - selected_;
    selected_ = target;
    if (selected_ > lastShown())
        first_ = std::min(first_ + steps, count_);
    else if (selected_ < first_)
        first_ = std::max(first_ + steps, 1);
}

std::optional<int> InstrumentBrowserView::entryInSlot(int slot) const {
    if (slot < 0 || slot >= kInstrumentViewEntries) return std::nullopt;
    const int entry = first_ + slot;
    if (entry > count_) return std::nullopt;
    return entry;
}

InstrumentSlotPlace instrumentSlotPlace(int slot) {
    const int column = slot / kInstrumentColumnRows + 1; // 1 or 2
    return {41 * column - 40, kInstrumentFirstRow + slot % kInstrumentColumnRows};
}

} // namespace marvolt
