// The song browser's cursor and view over the list: three columns of 27 entries, the cursor
// moving by entries, the view following it by as many entries as the cursor moved.
#pragma once
#include <optional>
#include <string>

namespace marvolt {

inline constexpr int kBrowserColumnRows = 27;
inline constexpr int kBrowserColumnCount = 3;
inline constexpr int kBrowserViewEntries = kBrowserColumnRows * kBrowserColumnCount; // 81
inline constexpr int kBrowserFirstRow = 19;
inline constexpr int kBrowserNameWidth = 12;

// Positions are 1-based entries of the list; an empty list has no cursor.
class SongBrowserView {
  public:
    explicit SongBrowserView(int entryCount);

    int count() const { return count_; }
    int cursor() const { return cursor_; }
    int firstOnView() const { return first_; }
    int lastOnView() const { return first_ + kBrowserViewEntries - 1; }

    // The arrow keys: Down and Up one entry, Right and Left up to a column's worth, stopping
    // at the ends of the list. The view scrolls when the cursor leaves it.
    void down() { move(1); }
    void up() { move(-1); }
    void right() { move(kBrowserColumnRows); }
    void left() { move(-kBrowserColumnRows); }

    // The list entry shown in slot 0..80 of the view (column by column), if any.
    std::optional<int> entryInSlot(int slot) const;

  private:
    void move(int wanted);

    int count_ = 0;
    int cursor_ = 0;
    int first_ = 1;
};

// Where slot 0..80 of the view is drawn: names at columns 3, 18 and 33, rows 19..45.
struct BrowserPlace {
    int col = 0;
    int row = 0;
    bool operator==(const BrowserPlace&) const = default;
};
BrowserPlace browserSlotPlace(int slot);

// A song directory must end with a separator, since file names are appended to it.
bool songDirectoryUsable(const std::string& songDirectory);

} // namespace marvolt
