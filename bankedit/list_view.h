// What one window shows of its list: the first and last visible positions (41 rows) and the
// cursor position, and the scroll indicator that goes with them. Pure: no drawing here.
#pragma once

namespace marvolt::bankedit {

inline constexpr int kVisibleRows = 41;

struct ListView {
    int first = 1;
    int last = kVisibleRows;
    int cursor = 1; // the cursor node is the list's node at this position, if there is one

    // To the next node when there is one, scrolling by one row past the last visible.
    bool down(int count);
    // To the previous node when there is one, scrolling back by one row above the first.
    bool up();
    // The cursor on `position` (1..count, or 1 for an empty list), the view moved as little
    // as it takes to show it.
    void moveTo(int position, int count);
};

// The indicator in a window's right frame column: rows 1..height-1 are the track; the thumb
// covers rows start..end (within 1..height; none when end < start).
struct ScrollThumb {
    int start = 1;
    int end = 0;
};

ScrollThumb scrollThumb(int count, int firstVisible, int height);

} // namespace marvolt::bankedit
