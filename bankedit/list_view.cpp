// Cursor movement and the scroll indicator's arithmetic.
#include "bankedit/list_view.h"

#include <algorithm>
#include <cmath>

namespace marvolt::bankedit {

bool ListView::down(int count) {
    if (cursor >= count) return false;
    ++cursor;
    if (cursor > last) ++first, ++last;
    return true;
}

bool ListView::up() {
    if (cursor <= 1) return false;
    --cursor;
    if (cursor < first) --first, --last;
    return true;
}

void ListView::moveTo(int position, int count) {
    cursor = std::clamp(position, 1, std::max(count, 1));
    if (cursor < first) first = cursor;
    if (cursor > first + kVisibleRows - 1) first = cursor - kVisibleRows + 1;
    last = first + kVisibleRows - 1;
}

// The step is the entries per indicator row; the thumb is as many rows as a running total
// of steps takes to pass height + 1. A short list would give a thumb longer than the
// indicator, so it is cut at the indicator's last row.
ScrollThumb scrollThumb(int count, int firstVisible, int height) {
    const double step = count > 0 ? static_cast<double>(count) / height : 1.0;
    ScrollThumb thumb;
    thumb.start = firstVisible == 1 ? 1 : static_cast<int>(std::lround(firstVisible / step));
    thumb.start = std::clamp(thumb.start, 1, height);
    int rows = 0;
    for (double total = 0; total < height + 1 && rows < height; total += step) ++rows;
    thumb.end = std::min(thumb.start + rows - 1, height);
    return thumb;
}

} // namespace marvolt::bankedit
