// The instrument browser's selection and view over the listing: two columns of 27 entries, the
// selection moving by entries, the view following it by as many entries as the selection moved.
#pragma once
#include <optional>

namespace marvolt {

inline constexpr int kInstrumentColumnRows = 27;
inline constexpr int kInstrumentViewEntries = 2 * kInstrumentColumnRows; // 54
inline constexpr int kInstrumentFirstRow = 19;

// Positions are 1-based entries; an empty listing has no selection (0).
class InstrumentBrowserView {
  public:
    explicit InstrumentBrowserView(int entryCount = 0);

    int count() const { return count_; }
    int selected() const { return selected_; }
    int firstShown() const { return first_; }
    int lastShown() const { return first_ + kInstrumentViewEntries - 1; }

    // Down and Up one entry, Right and Left up to a column (27 entries), stopping at the ends.
    void down() { move(1); }
    void up() { move(-1); }
    void right() { move(kInstrumentColumnRows); }
    void left() { move(-kInstrumentColumnRows); }

    // The entry in slot 0..53 of the view (column by column), if any.
    std::optional<int> entryInSlot(int slot) const;

  private:
    void move(int wanted);

    int count_ = 0;
    int selected_ = 0;
    int first_ = 1;
};

// Where slot 0..53 is drawn: columns 1 and 42, rows 19 to 45.
struct InstrumentSlotPlace {
    int col = 0;
    int row = 0;
};
InstrumentSlotPlace instrumentSlotPlace(int slot);

} // namespace marvolt
