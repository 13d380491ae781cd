// The order list screen: drawn once on entry; each key takes the section cursor away, acts on
// the active section and paints the cursor again.
#include "tracker/screens/order_screen.h"

#include <string>

#include "common/textui/colour_roles.h"
#include "platform/machine.h"
#include "tracker/screens/cell_cursor.h"
#include "tracker/screens/order_list_editing.h"
#include "tracker/screens/order_screen_layout.h"
#include "tracker/screens/register_write.h"
#include "tracker/screens/settings_lines.h"
#include "tracker/screens/track_setup.h"
#include "tracker/shell/playing_row.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
using keys::kBackspace, keys::kDel, keys::kDown, keys::kIns, keys::kLeft, keys::kPgDn, keys::kPgUp;
using keys::kRight, keys::kShiftTab, keys::kTab, keys::kUp;

constexpr uint8_t kBarFg = colour::kBackgroundLight, kBarBg = colour::kBackgroundLight,
                  kKeyLineFg = colour::kYellow, kHelpFg = colour::kWhite;
constexpr int kFirstBarRow = 9, kLastBarRow = 13, kHelpRow = 10;
constexpr int kFirstAreaRow = 16, kLastRow = 50;

bool isCharacter(Key key, char lower) {
    return key.upper() == Key::character(static_cast<uint8_t>(lower)).upper();
}

// Up and Down as line steps, Left and Right as column steps; none for other keys.
struct Step {
    int column = 0;
    int line = 0;
};
Step arrowStep(Key key) {
    if (key == kUp) return {0, -1};
    if (key == kDown) return {0, 1};
    if (key == kLeft) return {-1, 0};
    if (key == kRight) return {1, 0};
    return {};
}
} // namespace

OrderScreen::OrderScreen(TrackerApp& app) : app_(app), visit_(startOrderScreenVisit(app.config)) {}

void OrderScreen::draw() {
    TextScreen& s = app_.screen;
    drawStatusPanel(app_);
    for (int row = kFirstBarRow; row <= kLastBarRow; ++row) s.fillRow(row, kBarFg, kBarBg);
    s.writeAt(1, kFirstBarRow, kOrderKeyLine, kKeyLineFg, kBarBg);
    const auto& help = sectionHelpLines(visit_.section);
    for (int i = 0; i < 3; ++i)
        s.writeAt(1, kHelpRow + i, help[static_cast<size_t>(i)], kHelpFg, kBarBg);
    for (int row = kFirstAreaRow; row <= kLastRow; ++row)
        s.fillRow(row, colour::kBackgroundDark, colour::kBackgroundDark);
    for (const BevelFrame& f : orderScreenFrames())
        s.drawBevelFrame(f.left, f.top, f.right, f.bottom, f.lower, f.upper, f.bg);
    drawSpans(orderScreenLabels(app_.song, visit_));
    for (int line = 1; line <= kMessageLines; ++line) drawSpans({messageLineSpan(app_.song, line)});
    drawSpans(baseAddressSpans(app_.replay.sound, app_.replay.port));
    drawSpans(
        settingsLines(app_.song.settings, app_.config.flipStereo, app_.replay.sound.opl3Present));
    drawOrderList();
    for (int track = 1; track <= kTracks; ++track) drawSpans(channelTableLine(app_.song, track));
    paintCursor();
}

void OrderScreen::onIdle() {
    updatePlayingRow(app_);
}

Next OrderScreen::onKey(Key key) {
    bool leaves = false;
    {
        // The tick reads the order list, the track setup and the output bits changed here.
        pc::InterruptsOff lock(app_.machine);
        restoreCursorCell(app_.screen, app_.cursorColour);
        if (key == kTab)
            enter(nextSection(visit_.section));
        else if (key == kShiftTab)
            enter(previousSection(visit_.section));
        else
            leaves = sectionKey(key);
    }
    refreshStatusPanel(app_);
    if (leaves) return Next::Leave;
    paintCursor();
    return Next::Stay;
}

void OrderScreen::onLeave() {
    pc::InterruptsOff lock(app_.machine); // the tick sees either the old setup or the new one
    leaveOrderScreen(app_.song, app_.config, visit_);
}

bool OrderScreen::sectionKey(Key key) {
    switch (visit_.section) {
    case OrderSection::OrderList: return orderListKey(key);
    case OrderSection::Channels: channelKey(key); break;
    case OrderSection::Message: messageKey(key); break;
    case OrderSection::Settings: settingsKey(key); break;
    case OrderSection::SongName:
    case OrderSection::Composer:
    case OrderSection::SongDirectory:
    case OrderSection::InstrumentDirectory: fieldKey(key); break;
    }
    return false;
}

bool OrderScreen::orderListKey(Key key) {
    Song& song = app_.song;
    uint8_t& index = app_.editor.orderIndex;
    OrderListPlace& place = app_.orderPlace;
    if (key == kDown || key == kUp || key == kPgDn || key == kPgUp) {
        const bool scrolled = key == kDown   ? orderCursorDown(index, place)
                              : key == kUp   ? orderCursorUp(index, place)
                              : key == kPgDn ? orderPageDown(index, place)
                                             : orderPageUp(index, place);
        if (scrolled) drawOrderList();
    } else if (key == kLeft) {
        orderColumnLeft(place);
    } else if (key == kRight) {
        orderColumnRight(place);
    } else if (!key.isExtended() && key.ch() >= '0' && key.ch() <= '9') {
        typeOrderDigit(song, index, place, key.ch() - '0');
        drawSpans({orderEntryField(song.orderList, index, place.screenRow)});
    } else if (key == Key::character('-')) {
        clearOrderEntry(song, index, place);
        drawSpans({orderEntryField(song.orderList, index, place.screenRow)});
    } else if (key == kIns || key == kDel) {
        if (key == kIns)
            insertOrderEntry(song, index);
        else
            deleteOrderEntry(song, index);
        drawOrderList();
    } else if (isCharacter(key, 'g')) {
        const std::optional<uint8_t> pattern = patternUnderOrderCursor(song, index);
        if (!pattern) return false;
        app_.editor.currentPattern = *pattern;
        app_.screenId = kScreenPatternEditor;
        return true;
    }
    return false;
}

void OrderScreen::channelKey(Key key) {
    const int track = visit_.line;
    if (key == kUp || key == kDown) {
        moveSectionCursor(visit_, 0, arrowStep(key).line);
    } else if (isCharacter(key, 't')) {
        applyRegisterWrites(app_.replay, toggleFourOp(app_.song, track));
        drawSpans(channelTypeColumn(app_.song));
    } else if (isCharacter(key, 's')) {
        // The track sounds at its new position at once; the others wait for the next play start.
        app_.replay.state.tracks[static_cast<size_t>(track)].outputBits =
            cycleStereo(app_.song, track);
        drawSpans(stereoMarkColumn(app_.song));
    }
}

void OrderScreen::messageKey(Key key) {
    const Step step = arrowStep(key);
    if (step.column != 0 || step.line != 0)
        moveSectionCursor(visit_, step.column, step.line);
    else
        textEditKey(key);
}

void OrderScreen::settingsKey(Key key) {
    Song& song = app_.song;
    if (key == kUp || key == kDown) {
        moveSectionCursor(visit_, 0, arrowStep(key).line);
    } else if (key == kLeft) {
        settingsLeft(song, visit_.line);
        drawSpans(settingsValues(song.settings, app_.config.flipStereo));
    } else if (key == kRight) {
        applyRegisterWrites(app_.replay, settingsRight(song, app_.config.flipStereo, visit_.line));
        drawSpans(settingsValues(song.settings, app_.config.flipStereo));
    }
}

void OrderScreen::fieldKey(Key key) {
    if (key == kLeft || key == kRight) {
        moveSectionCursor(visit_, arrowStep(key).column, 0);
        if (directoryOf(visit_)) redrawEditedText(); // it may have scrolled
    } else {
        textEditKey(key);
    }
}

void OrderScreen::textEditKey(Key key) {
    bool edited = false;
    if (key == kBackspace)
        edited = editSectionText(app_.song, visit_, TextEdit::Backspace);
    else if (key == kDel)
        edited = editSectionText(app_.song, visit_, TextEdit::Delete);
    else if (key == kIns)
        edited = editSectionText(app_.song, visit_, TextEdit::Insert);
    else if (!key.isExtended())
        edited = editSectionText(app_.song, visit_, TextEdit::Type, key.ch());
    if (edited) redrawEditedText();
}

void OrderScreen::redrawEditedText() {
    switch (visit_.section) {
    case OrderSection::Message: drawSpans({messageLineSpan(app_.song, visit_.line)}); break;
    case OrderSection::SongName:
    case OrderSection::Composer: drawSpans({nameFieldSpan(app_.song, visit_.section)}); break;
    case OrderSection::SongDirectory:
    case OrderSection::InstrumentDirectory:
        drawSpans({directoryFieldSpan(visit_, visit_.section)});
        break;
    default: break;
    }
}

void OrderScreen::enter(OrderSection section) {
    // A directory field scrolled sideways shows its beginning again once the cursor has left.
    if (DirectoryField* field = directoryOf(visit_)) {
        field->showCursor(1);
        redrawEditedText();
    }
    enterSection(visit_, section);
    if (directoryOf(visit_)) redrawEditedText();
    const auto& help = sectionHelpLines(section);
    for (int i = 0; i < 3; ++i)
        app_.screen.writeAt(1, kHelpRow + i, help[static_cast<size_t>(i)], kHelpFg, kBarBg);
}

void OrderScreen::drawOrderList() {
    drawSpans(orderListLines(app_.song.orderList, app_.orderPlace.top));
}

void OrderScreen::drawSpans(const TextSpans& spans) {
    for (const TextSpan& s : spans) app_.screen.writeAt(s.col, s.row, s.text, s.fg, s.bg);
}

void OrderScreen::paintCursor() {
    const CursorCell c = sectionCursor(visit_, app_.orderPlace);
    highlightCells(app_.screen, app_.cursorColour, c.col, c.row, 1, c.fg, c.bg);
}

std::unique_ptr<Screen> makeOrderScreen(TrackerApp& app, const ScreenEntry&) {
    return std::make_unique<OrderScreen>(app);
}

} // namespace marvolt
