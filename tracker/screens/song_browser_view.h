// The song browser's list geometry: three columns of 27 entries.
#pragma once
#include <string>

#include "common/textui/column_list_view.h"

namespace marvolt {

inline constexpr int kBrowserColumnRows = kListColumnRows;
inline constexpr int kBrowserColumnCount = 3;
inline constexpr int kBrowserViewEntries = kBrowserColumnRows * kBrowserColumnCount; // 81
inline constexpr int kBrowserFirstRow = 19;
inline constexpr int kBrowserNameWidth = 12;

// The song browser's cursor and view over its list.
inline ColumnListView songBrowserView(int entryCount) {
    return ColumnListView(entryCount, kBrowserColumnCount, kBrowserColumnRows);
}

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
