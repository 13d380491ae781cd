// The bank editor's layout as data, and the drawing of its parts onto the page.
#include "bankedit/bank_view.h"

#include <array>
#include <string>

#include "bankedit/bank_colours.h"
#include "bankedit/sound_sum.h"

namespace marvolt::bankedit {

namespace {
constexpr uint8_t kFullBlock = 0xDB, kHatch = 0xB0, kTrack = 0xB3, kThumb = 0xBA;
constexpr int kFirstListRow = 3, kCountRow = 44, kIndicatorTop = 4;
constexpr int kMemoryRow = 50, kHelpRow = 45;

struct WindowLayout {
    Box box;
    int textCol;       // the name; the count goes below it on the bottom edge
    int textWidth;     // the name's cells
    int sumCol;        // 0: no sound sum
    int indicatorCol;  // the right frame column
    int indicatorRows; // the scroll indicator's height from row 4
    RowColours rows;
};

const std::array<WindowLayout, 3> kLayouts = {{
    {.box = {2, 2, 34, 44, 1, "Instruments", kInstrumentsTitle, kFrame, kPageBackground, false},
     .textCol = 3,
     .textWidth = 27,
     .sumCol = 30,
     .indicatorCol = 34,
     .indicatorRows = 40,
     .rows = kListRows},
    {.box = {36, 2, 45, 44, 1, "Bank", kListTitle, kFrame, kPageBackground, false},
     .textCol = 37,
     .textWidth = 8,
     .sumCol = 0,
     .indicatorCol = 45,
     .indicatorRows = 40,
     .rows = kBankRows},
    {.box = {47, 2, 79, 44, 1, "Instruments in bank", kListTitle, kFrame, kPageBackground, false},
     .textCol = 48,
     .textWidth = 27,
     .sumCol = 75,
     .indicatorCol = 79,
     .indicatorRows = 39,
     .rows = kListRows},
}};

struct HelpLines {
    const char* first;  // row 45
    const char* second; // row 46
};

const std::array<HelpLines, 3> kHelp = {{
    {"(Ins)ert instrument to bank                 Alt+(R) Replace instrument in bank",
     "(tab) change between windows       (arrows up/dn) move       (esc) exit to dos"},
    {"(C)reate new bankfile                                      (Arrows up/dn) move",
     "(tab) change between windows                                 (esc) exit to dos"},
    {"(Arrows up/dn) Select instrument          Alt+(E) - Extract instrument to disk",
     "(tab) change between windows                                 (esc) exit to dos"},
}};

const WindowLayout& layoutOf(Window w) {
    return kLayouts[static_cast<size_t>(w) - 1];
}

template <size_t N> Text text(const FixedText<N>& t) {
    return Text(t.begin(), t.end());
}

// One list row as the window shows it.
struct RowContent {
    Text name;
    std::optional<uint16_t> sum;
};

std::optional<RowContent> rowAt(const BankEditor& editor, Window w, int position) {
    switch (w) {
    case Window::Instruments:
        if (!editor.instruments.has(position)) return std::nullopt;
        return RowContent{text(editor.instruments.at(position).longName),
                          editor.instruments.at(position).sum};
    case Window::Bank: {
        if (!editor.banks.has(position)) return std::nullopt;
        Text name = editor.banks.at(position).baseName;
        name.resize(8, ' '); // the cursor bar spans the window
        return RowContent{name, std::nullopt};
    }
    case Window::Contents:
        if (!editor.contents.has(position)) return std::nullopt;
        return RowContent{text(editor.contents.at(position).longName),
                          editor.contents.at(position).sum};
    }
    return std::nullopt;
}

std::optional<uint16_t> fileSum(const BankEditor& editor) {
    const InstrumentFileNode* f = editor.selectedFile();
    return f ? std::optional<uint16_t>(f->sum) : std::nullopt;
}

std::optional<uint16_t> entrySum(const BankEditor& editor) {
    const BankEntryNode* e = editor.selectedEntry();
    return e ? std::optional<uint16_t>(e->sum) : std::nullopt;
}

void drawRow(ScreenPage& page, const WindowLayout& l, int row, const RowContent& content,
             bool isCursor, uint8_t matchBg) {
    const uint8_t nameFg = isCursor ? l.rows.cursorFg : l.rows.nameFg;
    const uint8_t sumFg = isCursor ? l.rows.cursorFg : l.rows.sumFg;
    const uint8_t bg = isCursor ? l.rows.cursorBg : matchBg;
    page.writeAt(l.textCol, row, content.name, nameFg, bg);
    if (content.sum && l.sumCol) page.writeAt(l.sumCol, row, soundSumText(*content.sum), sumFg, bg);
}

// The box's own fill, for rows below the last entry.
void clearRow(ScreenPage& page, const WindowLayout& l, int row) {
    page.fill(l.box.left + 1, row, l.box.right - l.box.left - 1, ' ', kFrame, kPageBackground);
}

void drawIndicator(ScreenPage& page, const WindowLayout& l, int count, int firstVisible) {
    for (int r = 1; r <= l.indicatorRows - 1; ++r)
        page.putCell(l.indicatorCol, kIndicatorTop + r - 1, kTrack,
                     attr(kIndicatorTrack, kIndicatorTrackBackground));
    const ScrollThumb thumb = scrollThumb(count, firstVisible, l.indicatorRows);
    for (int r = thumb.start; r <= thumb.end; ++r)
        page.putCell(l.indicatorCol, kIndicatorTop + r - 1, kThumb,
                     attr(kIndicatorThumb, kPageBackground));
}

void drawWindow(BankEditor& editor, Window w) {
    const WindowLayout& l = layoutOf(w);
    const ListView& v = editor.view(w);
    const std::optional<uint16_t> eSum = entrySum(editor), fSum = fileSum(editor);
    for (int i = 0; i < kVisibleRows; ++i) {
        const int position = v.first + i, row = kFirstListRow + i;
        const std::optional<RowContent> content = rowAt(editor, w, position);
        if (!content) {
            clearRow(editor.page, l, row);
            continue;
        }
        const uint8_t bg =
            content->sum ? matchBackground(w, *content->sum, eSum, fSum) : kPageBackground;
        drawRow(editor.page, l, row, *content, position == v.cursor, bg);
    }
    const int count = editor.listSize(w);
    editor.page.writeAt(l.textCol, kCountRow, decimal(count), kCountText, kPageBackground);
    drawIndicator(editor.page, l, count, v.first);
}
} // namespace

uint8_t matchBackground(Window window, uint16_t rowSum, std::optional<uint16_t> entrySum,
                        std::optional<uint16_t> fileSum) {
    const bool likeEntry = entrySum && *entrySum == rowSum;
    const bool likeFile = fileSum && *fileSum == rowSum;
    if (window == Window::Instruments)
        return likeEntry ? kLikeOtherSelection : likeFile ? kLikeOwnSelection : kPageBackground;
    if (window == Window::Contents)
        return likeEntry ? kLikeOwnSelection : likeFile ? kLikeOtherSelection : kPageBackground;
    return kPageBackground;
}

void drawMainFrame(ScreenPage& page) {
    page.fill(1, kMemoryRow, kPageCols, kFullBlock, kBottomBackground, kBottomBackground);
    page.drawBox(
        Box{1, 1, 80, 49, 2, "RIV-Ivuzud v0.5", kMainTitle, kMainFrame, kPageBackground, false});
    for (const WindowLayout& l : kLayouts) page.drawBox(l.box);
}

void drawWindowBox(ScreenPage& page, Window window) {
    page.drawBox(layoutOf(window).box);
}

void drawWindowFrame(ScreenPage& page, Window window, bool active) {
    Box frame = layoutOf(window).box;
    frame.frameFg = active ? kActiveFrame : kFrame;
    frame.titleFg = kListTitle;
    page.drawFrame(frame);
}

void drawHelpLines(ScreenPage& page, Window window) {
    const HelpLines& h = kHelp[static_cast<size_t>(window) - 1];
    page.writeAt(2, kHelpRow, h.first, kHelpText, kBottomBackground);
    page.writeAt(2, kHelpRow + 1, h.second, kHelpSecondText, kBottomBackground);
}

void drawMemoryLine(BankEditor& editor) {
    // The row is filled first so that a shorter number leaves no digit behind.
    editor.page.fill(1, kMemoryRow, kPageCols, kFullBlock, kBottomBackground, kBottomBackground);
    editor.page.writeAt(1, kMemoryRow,
                        "Memory left : " +
                            decimal(static_cast<long>(editor.machine.heap().memAvail())),
                        kMemoryText, kBottomBackground);
}

void drawWindows(BankEditor& editor) {
    for (Window w : {Window::Instruments, Window::Bank, Window::Contents}) drawWindow(editor, w);
}

void clearPromptRow(ScreenPage& page) {
    page.fill(2, kPromptRow, 78, kHatch, kPromptHatch, kPageBackground);
}

} // namespace marvolt::bankedit
