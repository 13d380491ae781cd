// The order list section: cursor and scrolling, entry edits, the song length and the list's lines.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "tracker/screens/text_span.h"
#include "tracker/song/song.h"

namespace marvolt {

using OrderList = std::array<uint8_t, kOrderEntries>;

inline constexpr int kOrderListLines = 27;     // list lines 19..45
inline constexpr int kLastEditableOrder = 254; // entry 255 is never reached from the screen
inline constexpr int kOrderPageStep = 16;
inline constexpr uint8_t kHighestPatternEntry = 63;

// The cursor's place besides `orderIndex` (kept between visits; `orderIndex` is editor state
// shared with play control and the status panel). `top` stays orderIndex - screenRow + 1.
struct OrderListPlace {
    uint8_t column = 1;    // digit 1..2 of the entry
    uint8_t screenRow = 1; // list line 1..27
    uint8_t top = 0;       // entry shown on the first list line
};

// Index of the last used entry: 0 when entry 0 is empty, else the entry before the first empty
// one from entry 1 on, and 254 when entries 1..255 hold none.
uint8_t computeLastOrder(const OrderList& orderList);

// Cursor moves; each returns true when the list scrolled and has to be redrawn.
bool orderCursorDown(uint8_t& orderIndex, OrderListPlace& place);
bool orderCursorUp(uint8_t& orderIndex, OrderListPlace& place);
bool orderPageDown(uint8_t& orderIndex, OrderListPlace& place);
bool orderPageUp(uint8_t& orderIndex, OrderListPlace& place);
void orderColumnLeft(OrderListPlace& place);
void orderColumnRight(OrderListPlace& place);

// Edits of entry `orderIndex`; each sets `modified` and recomputes `lastOrder`.
// A digit replaces digit `place.column` of the entry read as two digits (empty reads "00");
// numbers above 63 are stored as 63.
void typeOrderDigit(Song& song, uint8_t orderIndex, OrderListPlace& place, int digit);
// "-": the entry becomes the end-of-song mark.
void clearOrderEntry(Song& song, uint8_t orderIndex, OrderListPlace& place);
// Ins: entries from orderIndex move one down, 254 is lost, 255 untouched; the entry is empty.
void insertOrderEntry(Song& song, uint8_t orderIndex);
// Del: entries after orderIndex move one up, 254 becomes empty, 255 untouched.
void deleteOrderEntry(Song& song, uint8_t orderIndex);

// "G": the pattern to open when the entry under the cursor names one.
std::optional<uint8_t> patternUnderOrderCursor(const Song& song, uint8_t orderIndex);

// Screen row of list line `screenRow` (1..27).
inline constexpr int orderListRow(int screenRow) {
    return 18 + screenRow;
}
// The 27 list lines from entry `top`: index digits and the pattern number or "--".
TextSpans orderListLines(const OrderList& orderList, uint8_t top);
// One entry's pattern field as the list shows it.
TextSpan orderEntryField(const OrderList& orderList, int entry, int screenRow);

} // namespace marvolt
