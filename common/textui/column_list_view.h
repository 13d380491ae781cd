// A cursor and a view over a list shown in columns of equal height, filled column by column:
// the cursor moves by entries (Right and Left by a column's worth), and when it leaves the view
// the view moves by as many entries as the cursor did, never past either end of the list.
#pragma once
#include <optional>

#include "common/textui/key.h"

namespace marvolt {

inline constexpr int kListColumnRows = 27;

// Positions are 1-based entries of the list; an empty list has no cursor (0).
class ColumnListView {
  public:
    explicit ColumnListView(int entryCount = 0, int columns = 1, int columnRows = kListColumnRows);

    int count() const { return count_; }
    int cursor() const { return cursor_; }
    int firstShown() const { return first_; }
    int lastShown() const { return first_ + viewEntries() - 1; }
    int viewEntries() const { return columns_ * columnRows_; }

    void down() { move(1); }
    void up() { move(-1); }
    void right() { move(columnRows_); }
    void left() { move(-columnRows_); }
    // The four arrow keys move the cursor; false for any other key.
    bool takeArrow(Key key);

    // The list entry shown in slot 0.. of the view (column by column), if any.
    std::optional<int> entryInSlot(int slot) const;

  private:
    void move(int wanted);

    int count_ = 0;
    int columns_ = 1;
    int columnRows_ = kListColumnRows;
    int cursor_ = 0;
    int first_ = 1;
};

} // namespace marvolt
