// The status panel as a field table: each field's place, text and the memory it is compared with.
#include "tracker/shell/status_panel.h"

#include <array>
#include <variant>
#include <vector>

#include "common/textui/colour_roles.h"
#include "common/textui/field.h"
#include "platform/machine.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
constexpr uint8_t kLabelFg = colour::kWhite, kLabelBg = colour::kBackgroundLight,
                  kValueFg = colour::kYellow, kValueBg = colour::kBackgroundDark;
constexpr uint8_t kBlankFg = colour::kWhite;
constexpr uint8_t kDarkEdgeFg = colour::kPatternBackground, kLitEdgeFg = colour::kGreen;
constexpr int kShownInstrumentForgotten = 200;

struct PanelLabel {
    int col, row;
    const char* text;
};
constexpr std::array<PanelLabel, 7> kLabels = {{
    {2, 4, "      Song "},
    {45, 4, "  File  "},
    {2, 5, "Instrument "},
    {2, 6, "     Order "},
    {44, 6, "Freemem"},
    {44, 7, "Baseoct"},
    {2, 7, "   Pattern         Row     Channel"},
}};

struct FramePiece {
    int col, row;
    std::string codes;
    uint8_t fg, bg;
};

std::string repeat(char code, int n) {
    return std::string(static_cast<size_t>(n), code);
}

// Edges and corners first; the junctions go on top once the value areas are blanked.
std::array<FramePiece, 23> framePieces() {
    const char c6 = '\xC6', c7 = '\xC7';
    return {{
        {12, 3, "\xCD" + repeat(c6, 28) + "\xB7", kDarkEdgeFg, kLabelBg},
        {12, 4, "\xC8", kLitEdgeFg, kLabelBg},
        {12, 5, "\xC8", kLitEdgeFg, kLabelBg},
        {12, 6, "\xC8", kLitEdgeFg, kLabelBg},
        {12, 7, "\xC8", kLitEdgeFg, kLabelBg},
        {12, 8, "\xCC\xC7\xC7\xB6", kLitEdgeFg, kLabelBg},
        {16, 7, repeat(c7, 4) + "\xB6", kLitEdgeFg, kLabelBg},
        {21, 6, repeat(c7, 3) + "\xCA    " + repeat(c7, 7) + "\xCA    " + repeat(c7, 2) + "\xB6",
         kLitEdgeFg, kLabelBg},
        {24, 7, "\xC8", kLitEdgeFg, kLabelBg},
        {36, 7, "\xC8", kLitEdgeFg, kLabelBg},
        {24, 8, "\xCC\xC7\xC7\xB6", kLitEdgeFg, kLabelBg},
        {36, 8, "\xCC\xC7\xC7\xB6", kLitEdgeFg, kLabelBg},
        {41, 4, "\xCE\xC6\xB7", kDarkEdgeFg, kLabelBg},
        {43, 5, "\xB5", kDarkEdgeFg, kLabelBg},
        {51, 3, "\xCD" + repeat(c6, 8) + "\xB7", kDarkEdgeFg, kLabelBg},
        {51, 4, "\xC8", kLitEdgeFg, kLabelBg},
        {51, 5, "\xC8", kLitEdgeFg, kLabelBg},
        {51, 6, "\xC8", kLitEdgeFg, kLabelBg},
        {51, 7, "\xC8", kLitEdgeFg, kLabelBg},
        {51, 8, "\xCC\xC7\xB6", kLitEdgeFg, kLabelBg},
        {54, 7, repeat(c7, 4) + "\xB6", kLitEdgeFg, kLabelBg},
        {60, 5, "\xB6", kLitEdgeFg, kLabelBg},
        {60, 4, "\xB5", kDarkEdgeFg, kLabelBg},
    }};
}

struct Cell1 {
    int col, row;
};
constexpr std::array<Cell1, 9> kJunctions = {
    {{15, 7}, {20, 6}, {27, 7}, {28, 6}, {39, 7}, {40, 6}, {53, 7}, {58, 6}, {59, 5}}};

struct Blank {
    int col, row, count;
    uint8_t fg;
};
constexpr std::array<Blank, 11> kValueBlanks = {{
    {13, 4, 28, colour::kWhite},
    {13, 5, 30, colour::kWhite},
    {52, 4, 8, colour::kYellow},
    {52, 6, 6, colour::kWhite},
    {52, 7, 1, colour::kWhite},
    {52, 5, 7, colour::kWhite},
    {13, 7, 2, colour::kGreen},
    {25, 7, 2, colour::kGreen},
    {37, 7, 2, colour::kGreen},
    {25, 6, 3, colour::kGreen},
    {37, 6, 3, colour::kGreen},
}};

std::string asText(const auto& fixed) {
    return std::string(fixed.begin(), fixed.end());
}

Text freeMemoryText(pc::Machine& machine) {
    Text digits = decimal(static_cast<long>(machine.heap().memAvail()));
    digits.resize(6, ' '); // left-aligned in exactly six cells, blank-filled or cut
    return digits;
}

// A panel field and the memory entry a refresh compares it with: a number, a text, or none
// (redrawn on every refresh). A field with blanksFirst is blanked before it is redrawn.
using Remembered = std::variant<std::monostate, int PanelMemory::*, std::string PanelMemory::*>;
struct PanelField {
    Field field;
    Remembered remembered;
    bool blanksFirst = false;
};

Field number(std::string_view name, int col, int row, int digits, std::function<int()> get) {
    return Field{.name = name,
                 .col = col,
                 .row = row,
                 .digits = digits,
                 .fg = kValueFg,
                 .bg = kValueBg,
                 .get = std::move(get)};
}

Field text(std::string_view name, int col, int row, std::function<Text()> shown) {
    return Field{.name = name,
                 .col = col,
                 .row = row,
                 .fg = kValueFg,
                 .bg = kValueBg,
                 .text = std::move(shown)};
}

// In the order the whole panel draws them.
std::vector<PanelField> panelFields(TrackerApp& app) {
    EditorState& e = app.editor;
    Song& song = app.song;
    Field instrument = number("instrument", 13, 5, 2, [&e] { return e.currentInstrument; });
    instrument.width = 28;
    instrument.show = [&song](int slot) {
        return padTwo(decimal(slot)) + ":" + asText(song.instrument(slot).longName);
    };
    Field orderPosition = number("order", 13, 6, 3, [&e] { return e.orderIndex; });
    orderPosition.show = [](int index) { return padThree(decimal(index)) + "/"; };
    return {
        {text("song", 13, 4, [&song] { return asText(song.name); }), &PanelMemory::name},
        {text("file", 52, 4, [&e] { return asText(e.songFileName); }), &PanelMemory::fileName},
        {instrument, &PanelMemory::instrument, true},
        {orderPosition, &PanelMemory::orderPosition},
        {number("orders", 17, 6, 3, [&song] { return song.lastOrder; }), &PanelMemory::orderCount},
        {text("freemem", 52, 6, [&app] { return freeMemoryText(app.machine); }), std::monostate{}},
        {number("baseoct", 52, 7, 1, [&e] { return e.baseOctave; }), &PanelMemory::baseOctave},
        {number("pattern", 13, 7, 2, [&e] { return e.currentPattern; }), &PanelMemory::pattern},
        {number("row", 25, 7, 2, [&e] { return e.cursorRow; }), &PanelMemory::row},
        {number("channel", 37, 7, 2, [&e] { return e.cursorTrack; }), &PanelMemory::track},
    };
}

bool differsFromMemory(const PanelField& f, const PanelMemory& memory) {
    if (auto number = std::get_if<int PanelMemory::*>(&f.remembered))
        return memory.**number != f.field.get();
    if (auto text = std::get_if<std::string PanelMemory::*>(&f.remembered))
        return memory.**text != f.field.text();
    return true;
}

void remember(const PanelField& f, PanelMemory& memory) {
    if (auto number = std::get_if<int PanelMemory::*>(&f.remembered))
        memory.** number = f.field.get();
    else if (auto text = std::get_if<std::string PanelMemory::*>(&f.remembered))
        memory.** text = f.field.text();
}

void rememberAll(const std::vector<PanelField>& fields, PanelMemory& memory) {
    for (const PanelField& f : fields) remember(f, memory);
}
} // namespace

void forgetShownInstrument(PanelMemory& panel) {
    panel.instrument = kShownInstrumentForgotten;
}

void drawStatusPanel(TrackerApp& app) {
    TextScreen& s = app.screen;
    for (const PanelLabel& l : kLabels) s.writeAt(l.col, l.row, l.text, kLabelFg, kLabelBg);
    for (const FramePiece& p : framePieces()) s.writeAt(p.col, p.row, p.codes, p.fg, p.bg);
    for (const Blank& b : kValueBlanks)
        s.writeAt(b.col, b.row, Text(static_cast<size_t>(b.count), ' '), b.fg, kValueBg);
    for (const Cell1& j : kJunctions)
        s.writeAt(j.col, j.row, "\xCB", colour::kBackgroundLight, colour::kBackgroundDark);
    const std::vector<PanelField> fields = panelFields(app);
    for (const PanelField& f : fields) drawField(s, f.field);
    rememberAll(fields, app.panel);
}

void refreshStatusPanel(TrackerApp& app) {
    const std::vector<PanelField> fields = panelFields(app);
    for (const PanelField& f : fields) {
        if (!differsFromMemory(f, app.panel)) continue;
        if (f.blanksFirst) clearField(app.screen, f.field, kBlankFg, kValueBg);
        drawField(app.screen, f.field);
    }
    rememberAll(fields, app.panel);
}

} // namespace marvolt
