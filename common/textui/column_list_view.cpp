// The column list's cursor and scrolling.
#include "common/textui/column_list_view.h"

#include <algorithm>

namespace marvolt {

using keys::kDown, keys::kLeft, keys::kRight, keys::kUp;

ColumnListView::ColumnListView(int entryCount, int columns, int columnRows)
    : count_(std::max(entryCount, 0)), columns_(std::max(columns, 1)),
      columnRows_(std::max(columnRows, 1)), cursor_(count_ > 0 ? 1 : 0) {}

bool ColumnListView::takeArrow(Key key) {
    if (key == kDown)
        down();
    else if (key == kUp)
        up();
    else if (key == kRight)
        right();
    else if (key == kLeft)
        left();
    else
        return false;
    return true;
}

void ColumnListView::move(int wanted) {
    if (count_ == 0) return;
    const int target = std::clamp(cursor_ + wanted, 1, count_);
    const int steps = target - cursor_;
    cursor_ = target;
    if (cursor_ > lastShown())
        first_ = std::min(first_ + steps, count_);
    else if (cursor_ < first_)
        first_ = std::max(first_ + steps, 1);
}

std::optional<int> ColumnListView::entryInSlot(int slot) const {
    if (slot < 0 || slot >= viewEntries()) return std::nullopt;
    const int entry = first_ + slot;
    if (entry > count_) return std::nullopt;
    return entry;
}

} // namespace marvolt
