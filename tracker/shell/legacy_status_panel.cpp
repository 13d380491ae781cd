// The status panel of the one tracker record, kept while the song code moves to the panel of a
// TrackerApp (status_panel.cpp).
#include "tracker/shell/status_panel.h"

#include <array>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/tracker.h"

namespace marvolt {

namespace {
PanelMemory gPanel;

constexpr uint8_t kLabelFg = 15, kLabelBg = 1, kValueFg = 12, kValueBg = 0;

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
        {12, 3, "\xCD" + repeat(c6, 28) + "\xB7", 2, 1},
        {12, 4, "\xC8", 13, 1},
        {12, 5, "\xC8", 13, 1},
        {12, 6, "\xC8", 13, 1},
        {12, 7, "\xC8", 13, 1},
        {12, 8, "\xCC\xC7\xC7\xB6", 13, 1},
        {16, 7, repeat(c7, 4) + "\xB6", 13, 1},
        {21, 6, repeat(c7, 3) + "\xCA    " + repeat(c7, 7) + "\xCA    " + repeat(c7, 2) + "\xB6",
         13, 1},
        {24, 7, "\xC8", 13, 1},
        {36, 7, "\xC8", 13, 1},
        {24, 8, "\xCC\xC7\xC7\xB6", 13, 1},
        {36, 8, "\xCC\xC7\xC7\xB6", 13, 1},
        {41, 4, "\xCE\xC6\xB7", 2, 1},
        {43, 5, "\xB5", 2, 1},
        {51, 3, "\xCD" + repeat(c6, 8) + "\xB7", 2, 1},
        {51, 4, "\xC8", 13, 1},
        {51, 5, "\xC8", 13, 1},
        {51, 6, "\xC8", 13, 1},
        {51, 7, "\xC8", 13, 1},
        {51, 8, "\xCC\xC7\xB6", 13, 1},
        {54, 7, repeat(c7, 4) + "\xB6", 13, 1},
        {60, 5, "\xB6", 13, 1},
        {60, 4, "\xB5", 2, 1},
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
    {13, 4, 28, 15},
    {13, 5, 30, 15},
    {52, 4, 8, 12},
    {52, 6, 6, 15},
    {52, 7, 1, 15},
    {52, 5, 7, 15},
    {13, 7, 2, 13},
    {25, 7, 2, 13},
    {37, 7, 2, 13},
    {25, 6, 3, 13},
    {37, 6, 3, 13},
}};

void blank(int col, int row, int count, uint8_t fg) {
    if (count > 0) writeAt(col, row, std::string(static_cast<size_t>(count), ' '), fg, 0);
}

std::string asText(const auto& fixed) {
    return std::string(fixed.begin(), fixed.end());
}

std::string freeMemoryField() {
    std::string digits = decimal(static_cast<long>(pc::machine().heap().memAvail()));
    digits.resize(6, ' ');
    return digits;
}

void drawInstrument() {
    Tracker& tk = tracker();
    writeAt(13, 5,
            padTwo(decimal(tk.currentInstrument)) + ":" +
                asText(tk.song.instrument(tk.currentInstrument).longName),
            kValueFg, kValueBg);
}
void drawName() {
    writeAt(13, 4, asText(tracker().song.name), kValueFg, kValueBg);
}
void drawFileName() {
    writeAt(52, 4, asText(tracker().songFileName), kValueFg, kValueBg);
}
void drawOrderPosition() {
    writeAt(13, 6, padThree(decimal(tracker().orderIndex)) + "/", kValueFg, kValueBg);
}
void drawOrderCount() {
    writeAt(17, 6, padThree(decimal(tracker().song.lastOrder)), kValueFg, kValueBg);
}
void drawFreeMemory() {
    writeAt(52, 6, freeMemoryField(), kValueFg, kValueBg);
}
void drawBaseOctave() {
    writeAt(52, 7, decimal(tracker().baseOctave), kValueFg, kValueBg);
}
void drawPattern() {
    writeAt(13, 7, padTwo(decimal(tracker().currentPattern)), kValueFg, kValueBg);
}
void drawRow() {
    writeAt(25, 7, padTwo(decimal(tracker().cursorRow)), kValueFg, kValueBg);
}
void drawTrack() {
    writeAt(37, 7, padTwo(decimal(tracker().cursorTrack)), kValueFg, kValueBg);
}

void remember() {
    Tracker& tk = tracker();
    gPanel.instrument = tk.currentInstrument;
    gPanel.name = asText(tk.song.name);
    gPanel.orderPosition = tk.orderIndex;
    gPanel.orderCount = tk.song.lastOrder;
    gPanel.baseOctave = tk.baseOctave;
    gPanel.pattern = tk.currentPattern;
    gPanel.row = tk.cursorRow;
    gPanel.track = tk.cursorTrack;
    gPanel.fileName = asText(tk.songFileName);
}
} // namespace

PanelMemory& panelMemory() {
    return gPanel;
}

void forgetShownInstrument() {
    forgetShownInstrument(gPanel);
}

void drawStatusPanel() {
    for (const PanelLabel& l : kLabels) writeAt(l.col, l.row, l.text, kLabelFg, kLabelBg);
    for (const FramePiece& p : framePieces()) writeAt(p.col, p.row, p.codes, p.fg, p.bg);
    for (const Blank& b : kValueBlanks) blank(b.col, b.row, b.count, b.fg);
    for (const Cell1& j : kJunctions) writeAt(j.col, j.row, "\xCB", 1, 0);
    drawName();
    drawFileName();
    drawInstrument();
    drawOrderPosition();
    drawOrderCount();
    drawFreeMemory();
    drawBaseOctave();
    drawPattern();
    drawRow();
    drawTrack();
    remember();
}

void refreshStatusPanel() {
    Tracker& tk = tracker();
    if (gPanel.instrument != tk.currentInstrument) {
        blank(13, 5, 28, 15);
        drawInstrument();
    }
    if (gPanel.name != asText(tk.song.name)) drawName();
    if (gPanel.fileName != asText(tk.songFileName)) drawFileName();
    if (gPanel.orderPosition != tk.orderIndex) drawOrderPosition();
    if (gPanel.orderCount != tk.song.lastOrder) drawOrderCount();
    if (gPanel.baseOctave != tk.baseOctave) drawBaseOctave();
    if (gPanel.pattern != tk.currentPattern) drawPattern();
    if (gPanel.row != tk.cursorRow) drawRow();
    if (gPanel.track != tk.cursorTrack) drawTrack();
    drawFreeMemory();
    remember();
}

} // namespace marvolt
