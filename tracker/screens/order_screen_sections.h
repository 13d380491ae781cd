// The order list screen's eight sections: their order under Tab and Shift+Tab, their help lines,
// the per-visit cursor with the two directory fields, where each section's cursor is painted, and
// the steps done on leaving the screen.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/textui/colour_roles.h"
#include "tracker/screens/directory_field.h"
#include "tracker/screens/order_list_editing.h"
#include "tracker/shell/configuration.h"
#include "tracker/song/song.h"

namespace marvolt {

enum class OrderSection : uint8_t {
    OrderList = 1,
    Channels,
    Message,
    Settings,
    SongName,
    Composer,
    SongDirectory,
    InstrumentDirectory,
};

OrderSection nextSection(OrderSection section);     // Tab: 8 wraps to 1
OrderSection previousSection(OrderSection section); // Shift+Tab: 1 wraps to 8

inline constexpr int kHelpLineWidth = 79;
// Rows 10..12 while the section is active, each padded with blanks to 79 characters.
const std::array<std::string, 3>& sectionHelpLines(OrderSection section);

// State of one visit: reset on every entry.
struct OrderScreenVisit {
    OrderSection section = OrderSection::OrderList;
    int column = 1; // the section cursor's column counter
    int line = 1;   // its line counter (the track in the channel table, the settings line)
    DirectoryField songDirectory;
    DirectoryField instrumentDirectory;
};

OrderScreenVisit startOrderScreenVisit(const Configuration& config);
// The section's counters start at 1 (the settings at line 20).
void enterSection(OrderScreenVisit& visit, OrderSection section);

struct CursorCell {
    int col = 1;
    int row = 1;
    uint8_t fg = colour::kWhite;
    uint8_t bg = colour::kGreen;
    bool operator==(const CursorCell&) const = default;
};
// The cell that the active section's cursor covers, with the cursor's colours.
CursorCell sectionCursor(const OrderScreenVisit& visit, const OrderListPlace& orderPlace);

// The directory field the active section edits, or null.
DirectoryField* directoryOf(OrderScreenVisit& visit);
// Moves the section cursor of sections 2..8 by the steps, clamped to the section's range (the
// channel table's tracks 1..18, the message's 20 x 24, the settings lines 20..26, a field's
// columns), scrolling a directory field to keep the cursor in view.
void moveSectionCursor(OrderScreenVisit& visit, int columnStep, int lineStep);

enum class TextEdit { Type, Backspace, Delete, Insert };
// A text key in the message or one of the four fields; false in the other sections. The name and
// composer change in the Song at once, the directories only in their fields. Every edit key sets
// `modified`, also one that changes nothing; a character below 20h is no edit key.
bool editSectionText(Song& song, OrderScreenVisit& visit, TextEdit edit, uint8_t ch = ' ');

// Leaving: the tracks' derived fields rebuilt, then both directories taken from their fields.
void leaveOrderScreen(Song& song, Configuration& config, const OrderScreenVisit& visit);

} // namespace marvolt
