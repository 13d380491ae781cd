// The instrument browser's listing geometry: two columns of 27 entries.
#pragma once
#include "common/textui/column_list_view.h"

namespace marvolt {

inline constexpr int kInstrumentColumnRows = kListColumnRows;
inline constexpr int kInstrumentViewEntries = 2 * kInstrumentColumnRows; // 54
inline constexpr int kInstrumentFirstRow = 19;

// The instrument browser's selection and view over its listing.
inline ColumnListView instrumentBrowserView(int entryCount) {
    return ColumnListView(entryCount, 2, kInstrumentColumnRows);
}

// Where slot 0..53 is drawn: columns 1 and 42, rows 19 to 45.
struct InstrumentSlotPlace {
    int col = 0;
    int row = 0;
};
InstrumentSlotPlace instrumentSlotPlace(int slot);

} // namespace marvolt
