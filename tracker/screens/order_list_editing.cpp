// Order list arithmetic: the cursor keeps orderTop = orderIndex - screenRow + 1 on every move.
#include "tracker/screens/order_list_editing.h"

#include <algorithm>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"

namespace marvolt {

namespace {
constexpr uint8_t kIndexFg = colour::kWhite, kIndexBg = colour::kBackgroundDark;
constexpr uint8_t kPatternFg = colour::kYellow, kEmptyFg = colour::kRed,
                  kFieldBg = colour::kPatternBackground;

// A loaded file can hold any byte in an entry; one of three digits reads and shows like the
// empty entry, so that the list's two-digit field never spills into the frame.
bool hasTwoDigits(uint8_t entry) {
    return entry < 100;
}

void keepTop(uint8_t orderIndex, OrderListPlace& place) {
    place.top = static_cast<uint8_t>(orderIndex - place.screenRow + 1);
}

void advanceColumn(OrderListPlace& place) {
    if (place.column == 1) place.column = 2;
}

void entryChanged(Song& song) {
    song.modified = true;
    song.lastOrder = computeLastOrder(song.orderList);
}
} // namespace

uint8_t computeLastOrder(const OrderList& orderList) {
    if (orderList[0] == kEmpty) return 0;
    for (int k = 1; k < kOrderEntries; ++k)
        if (orderList[static_cast<size_t>(k)] == kEmpty) return static_cast<uint8_t>(k - 1);
    return kLastEditableOrder;
}

bool orderCursorDown(uint8_t& orderIndex, OrderListPlace& place) {
    if (orderIndex >= kLastEditableOrder) return false;
    ++orderIndex;
    if (place.screenRow < kOrderListLines) {
        ++place.screenRow;
        return false;
    }
    keepTop(orderIndex, place);
    return true;
}

bool orderCursorUp(uint8_t& orderIndex, OrderListPlace& place) {
    if (orderIndex == 0) return false;
    --orderIndex;
    if (place.screenRow > 1) {
        --place.screenRow;
        return false;
    }
    keepTop(orderIndex, place);
    return true;
}

bool orderPageDown(uint8_t& orderIndex, OrderListPlace& place) {
    orderIndex = static_cast<uint8_t>(std::min(orderIndex + kOrderPageStep, kLastEditableOrder));
    place.screenRow =
        static_cast<uint8_t>(std::min(place.screenRow + kOrderPageStep, kOrderListLines));
    keepTop(orderIndex, place);
    return true;
}

bool orderPageUp(uint8_t& orderIndex, OrderListPlace& place) {
    orderIndex = static_cast<uint8_t>(std::max(orderIndex - kOrderPageStep, 0));
    place.screenRow = static_cast<uint8_t>(std::max(place.screenRow - kOrderPageStep, 1));
    keepTop(orderIndex, place);
    return true;
}

void orderColumnLeft(OrderListPlace& place) {
    place.column = 1;
}

void orderColumnRight(OrderListPlace& place) {
    place.column = 2;
}

void typeOrderDigit(Song& song, uint8_t orderIndex, OrderListPlace& place, int digit) {
    uint8_t& entry = song.orderList[orderIndex];
    const int old = hasTwoDigits(entry) ? entry : 0;
    const int tens = place.column == 1 ? digit : old / 10;
    const int units = place.column == 1 ? old % 10 : digit;
    entry = static_cast<uint8_t>(std::min(tens * 10 + units, int{kHighestPatternEntry}));
    advanceColumn(place);
    entryChanged(song);
}

void clearOrderEntry(Song& song, uint8_t orderIndex, OrderListPlace& place) {
    song.orderList[orderIndex] = kEmpty;
    advanceColumn(place);
    entryChanged(song);
}

void insertOrderEntry(Song& song, uint8_t orderIndex) {
    auto first = song.orderList.begin() + std::min<int>(orderIndex, kLastEditableOrder);
    auto last = song.orderList.begin() + kLastEditableOrder + 1; // entry 255 stays
    std::move_backward(first, last - 1, last);
    *first = kEmpty;
    entryChanged(song);
}

void deleteOrderEntry(Song& song, uint8_t orderIndex) {
    auto first = song.orderList.begin() + std::min<int>(orderIndex, kLastEditableOrder);
    auto last = song.orderList.begin() + kLastEditableOrder + 1;
    std::move(first + 1, last, first);
    *(last - 1) = kEmpty;
    entryChanged(song);
}

std::optional<uint8_t> patternUnderOrderCursor(const Song& song, uint8_t orderIndex) {
    const uint8_t entry = song.orderList[orderIndex];
    if (entry > kHighestPatternEntry) return std::nullopt;
    return entry;
}

TextSpan orderEntryField(const OrderList& orderList, int entry, int screenRow) {
    const uint8_t value = orderList[static_cast<size_t>(entry)];
    if (!hasTwoDigits(value)) return {6, orderListRow(screenRow), "--", kEmptyFg, kFieldBg};
    return {6, orderListRow(screenRow), padTwo(decimal(value)), kPatternFg, kFieldBg};
}

TextSpans orderListLines(const OrderList& orderList, uint8_t top) {
    TextSpans spans;
    for (int line = 1; line <= kOrderListLines; ++line) {
        const int entry = std::min(top + line - 1, kOrderEntries - 1);
        spans.push_back({2, orderListRow(line), padThree(decimal(entry)), kIndexFg, kIndexBg});
        spans.push_back(orderEntryField(orderList, entry, line));
    }
    return spans;
}

} // namespace marvolt
