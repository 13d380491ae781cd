// The instrument editor's drawing.
#include "tracker/instruments/instrument_layout.h"

#include <array>

#include "common/textui/colour_roles.h"
#include "tracker/instruments/panel_cursor.h"
#include "tracker/instruments/panel_fields.h"
#include "tracker/song/song.h"

namespace marvolt {

namespace {

constexpr int kFirstListRow = 19; // list row 1
constexpr int kNumberCol = 2, kLongNameCol = 5, kDosNameCol = 33;
constexpr uint8_t kListFg = colour::kYellow, kListBg = colour::kPatternBackground;
constexpr int kPanelCol = 46, kFirstPanelRow = 18;
constexpr uint8_t kLabelFg = colour::kWhite, kLabelBg = colour::kBackgroundLight;
constexpr uint8_t kNameLineFg = colour::kWhite, kNameLineBg = colour::kRed;
constexpr uint8_t kCursorFg = colour::kWhite, kCursorBg = colour::kCursor;
constexpr uint8_t kClearedFg = colour::kBackgroundDark, kClearedBg = colour::kBackgroundDark;

struct NameColumn {
    int col;
    int width;
    uint8_t fg, bg;
};
constexpr NameColumn kLongNameColumn{kLongNameCol, kLongNameLength, colour::kVeryDark,
                                     colour::kGreen};
constexpr NameColumn kDosNameColumn{kDosNameCol, kDosNameLength, colour::kVeryDark, colour::kGreen};

Text panelLabels(const char* modulator, const char* carrier) {
    Text line(modulator);
    line.resize(18, ' ');
    line += "\xB3 ";
    line += carrier;
    line.resize(33, ' ');
    return line + "\xB3";
}

// Rows 18 to 33 from column 46, 34 characters each.
const std::array<Text, 16>& panelLines() {
    static const std::array<Text, 16> kLines = {
        Text(34, ' '),
        Text("Connection type    :") + Text(14, ' '),
        Text("Feedback Strength  :") + Text(14, ' '),
        panelLabels("Modulator", "Carrier"),
        panelLabels("Tremolo     :", "Tremolo:"),
        panelLabels("Vibrato     :", "Vib.   :"),
        panelLabels("Sustain     :", "Sust.  :"),
        panelLabels("Key Scaling :", "Key Sc.:"),
        panelLabels("Multiplier  :", "Multip.:"),
        panelLabels("Lev Scaling :", "Lev Sc.:"),
        panelLabels("Volume      :", "Volume :"),
        panelLabels("Attack Rate :", "Attack :"),
        panelLabels("Decay Rate  :", "Decay  :"),
        panelLabels("Sustain lev.:", "Sustain:"),
        panelLabels("Release Rate:", "Release:"),
        panelLabels("Waveform    :", "Wavef. :"),
    };
    return kLines;
}

template <size_t N> Text asText(const FixedText<N>& fixed) {
    return Text(fixed.begin(), fixed.end());
}

int screenRow(int listRow) {
    return kFirstListRow + listRow - 1;
}

void drawPanelFrame(TextScreen& s) {
    for (size_t i = 0; i < panelLines().size(); ++i)
        s.writeAt(kPanelCol, kFirstPanelRow + static_cast<int>(i), panelLines()[i], kLabelFg,
                  kLabelBg);
    s.drawBevelFrame(45, 17, 80, 34, colour::kPatternBackground, colour::kGreen,
                     colour::kBackgroundDark);
    Instrument none{};
    for (int number = kNameLineField; number <= kLastPanelField; ++number)
        for (OperatorRole role : {OperatorRole::Modulator, OperatorRole::Carrier})
            clearField(s, panelFieldOf(none, number, role), kClearedFg, kClearedBg);
}

void drawListBlanks(TextScreen& s) {
    s.writeAt(5, 17, "Instrument                  Dosname", colour::kWhite,
              colour::kBackgroundDark);
    for (int row = 1; row <= kListRows; ++row) {
        s.writeAt(kLongNameCol, screenRow(row), Text(kLongNameLength, ' '), kListFg, kListBg);
        s.writeAt(kDosNameCol, screenRow(row), "        .   ", kListFg, kListBg);
        s.writeAt(kNumberCol, screenRow(row), "  ", kListFg, kListBg);
    }
}

const NameColumn& nameColumn(InstrumentFocus focus) {
    return focus == InstrumentFocus::DosName ? kDosNameColumn : kLongNameColumn;
}

} // namespace

void drawInstrumentArea(TextScreen& screen, const Song& song, const Instrument& edit, int listTop) {
    for (int row = 9; row <= 13; ++row)
        screen.fillRow(row, colour::kBackgroundLight, colour::kBackgroundLight);
    for (int row = 16; row <= 50; ++row)
        screen.fillRow(row, colour::kBackgroundDark, colour::kBackgroundDark);
    drawListBlanks(screen);
    drawPanelFrame(screen);
    drawInstrumentList(screen, song, listTop);
    showInstrumentPanel(screen, edit);
}

void drawInstrumentList(TextScreen& screen, const Song& song, int listTop) {
    for (int row = 1; row <= kListRows; ++row) drawInstrumentRow(screen, song, listTop, row);
}

void drawInstrumentRow(TextScreen& screen, const Song& song, int listTop, int row) {
    const int slot = listTop + row;
    const Instrument& in = song.instruments[static_cast<size_t>(slot)];
    const int y = screenRow(row);
    screen.writeAt(kLongNameCol, y, asText(in.longName), kListFg, kListBg);
    screen.writeAt(kDosNameCol, y, asText(in.dosName), kListFg, kListBg);
    screen.writeAt(kNumberCol, y, padTwo(decimal(slot)), kListFg, kListBg);
}

void showInstrumentPanel(TextScreen& screen, const Instrument& edit) {
    screen.writeAt(kPanelCol, kFirstPanelRow, "   " + asText(edit.longName) + "    ", kNameLineFg,
                   kNameLineBg);
    Instrument shown = edit;
    for (int number = kFirstPanelField; number <= kLastPanelField; ++number)
        for (OperatorRole role : {OperatorRole::Modulator, OperatorRole::Carrier})
            drawField(screen, panelFieldOf(shown, number, role));
}

void drawInstrumentKeyLine(TextScreen& screen) {
    screen.writeAt(1, 9,
                   "[F1]-Order [F2]-Pattern editor    [F5]-Play [F8]-Stop [F10]-Help [ESC]-dos    ",
                   colour::kYellow, colour::kBackgroundLight);
}

void highlightFocus(TextScreen& screen, SavedCursorColour& saved,
                    const InstrumentEditorState& state) {
    if (state.focus == InstrumentFocus::Panel) {
        highlightCells(screen, saved, panelCursorColumn(state.panel), panelCursorRow(state.panel),
                       1, kCursorFg, kCursorBg);
        return;
    }
    const NameColumn& c = nameColumn(state.focus);
    const int y = screenRow(state.listRow);
    highlightCells(screen, saved, c.col, y, c.width, c.fg, c.bg);
    recolourCells(screen, c.col + state.textCursor - 1, y, 1, kCursorFg, kCursorBg);
}

void giveBackFocus(TextScreen& screen, SavedCursorColour& saved,
                   const InstrumentEditorState& state) {
    const int width = state.focus == InstrumentFocus::Panel ? 1 : nameColumn(state.focus).width;
    const SavedCursorColour old = saved;
    highlightCells(screen, saved, old.x, old.y, width, old.fg, old.bg);
}

} // namespace marvolt
