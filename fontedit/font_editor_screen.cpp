// The font editor's fixed layout.
#include "fontedit/font_editor_screen.h"

#include "fontedit/font_colours.h"
#include "platform/machine.h"

namespace marvolt::fontedit {

namespace {
constexpr int kBannerRow = 1;
constexpr int kKeyLineRows[] = {30, 31};
constexpr const char* kKeyLines[] = {
    "F1 - SaveGLY  F2 - LoadGLY  F3 - LoadITF  F5 - Test   ESC - Exit",
    "+ / - - Change current character        space - add/delete pixel",
};
constexpr int kTableFirstCol = 30;
constexpr int kTableFirstRow = 5;
constexpr int kTableCodesPerRow = 50;
constexpr int kGlyphFirstCol = 11;
constexpr int kGlyphFirstRow = 5;
constexpr int kCodeCol = 11, kCodeRow = 14;
constexpr uint8_t kCursorStartLine = 1, kCursorEndLine = 8;
constexpr uint8_t kBlank = 0x20;
} // namespace

void drawBannerAndKeyLines(TextScreen& screen) {
    screen.writeAt(1, kBannerRow, kBanner, kBarText, kBarBackground);
    for (int i = 0; i < 2; ++i)
        screen.writeAt(1, kKeyLineRows[i], kKeyLines[i], kBarText, kBarBackground);
}

void drawCharacterTable(TextScreen& screen) {
    for (int code = kFirstEditableCode; code <= kLastEditableCode; ++code) {
        const int index = code - kFirstEditableCode;
        screen.putCell(kTableFirstCol + index % kTableCodesPerRow,
                       kTableFirstRow + index / kTableCodesPerRow, static_cast<uint8_t>(code),
                       attr(kPlainText, kPlainBackground));
    }
}

void drawMagnifiedGlyph(TextScreen& screen, const GlyphFont& font, int code) {
    for (int line = 0; line < kGlyphSide; ++line) {
        const int row = kGlyphFirstRow + line;
        screen.writeAt(kGlyphFirstCol, row, Text(kGlyphSide, ' '), kPlainText, kPlainBackground);
        const uint8_t bits = glyphLine(font, code, line);
        for (int x = 0; x < kGlyphSide; ++x)
            if (bits & (0x80 >> x))
                screen.putCell(kGlyphFirstCol + x, row, kBlank, attr(kBlack, kPixelSet));
    }
}

void drawCodeDisplay(TextScreen& screen, int code) {
    screen.writeAt(kCodeCol, kCodeRow, decimal(code) + "  ", kPlainText, kPlainBackground);
}

void placePixelCursor(Console& console, const GlyphCursor& cursor) {
    console.moveTo(kGlyphFirstCol - 1 + cursor.pixelX, kGlyphFirstRow - 1 + cursor.pixelY);
}

void setEditorCursorShape(TextScreen& screen) {
    screen.machine().video().setCursorShape(kCursorStartLine, kCursorEndLine);
}

} // namespace marvolt::fontedit
