// The glyph cursor, the pixel toggle and the GLY and ITF readers without a screen.
#include <gtest/gtest.h>

#include <vector>

#include "fontedit/font_files.h"
#include "fontedit/glyph_cursor.h"
#include "fontedit/itf_font.h"

namespace marvolt::fontedit {
namespace {

TEST(GlyphCursor, CodesWrapBetween32And175AndPixelsStopAtTheEdges) {
    struct Case {
        int code;
        void (*move)(GlyphCursor&);
        int expected;
    };
    const Case codes[] = {
        {32, previousCode, 175}, {175, nextCode, 32}, {33, previousCode, 32}, {174, nextCode, 175}};
    for (const Case& c : codes) {
        GlyphCursor cursor{.code = c.code};
        c.move(cursor);
        EXPECT_EQ(cursor.code, c.expected) << c.code;
    }
    struct Move {
        int x, y, dx, dy, expectedX, expectedY;
    };
    const Move moves[] = {{1, 1, -1, 0, 1, 1}, {1, 1, 0, -1, 1, 1}, {8, 8, +1, 0, 8, 8},
                          {8, 8, 0, +1, 8, 8}, {4, 5, +1, 0, 5, 5}, {4, 5, 0, -1, 4, 4}};
    for (const Move& m : moves) {
        GlyphCursor cursor{.pixelX = m.x, .pixelY = m.y};
        movePixel(cursor, m.dx, m.dy);
        EXPECT_EQ(cursor.pixelX, m.expectedX);
        EXPECT_EQ(cursor.pixelY, m.expectedY);
    }
}

TEST(GlyphCursor, ToggleFlipsOneBitOfTheRightByteTwiceBackToStart) {
    struct Case {
        GlyphCursor cursor;
        size_t byte;
        uint8_t mask;
    };
    const Case cases[] = {
        {{65, 1, 1}, 520, 0x80},
        {{175, 8, 8}, 175 * 8 + 7, 0x01},
        {{32, 3, 2}, 257, 0x20},
    };
    for (const Case& c : cases) {
        GlyphFont font{};
        font.fill(0x5A);
        togglePixel(font, c.cursor);
        for (size_t i = 0; i < font.size(); ++i)
            EXPECT_EQ(font[i], i == c.byte ? (0x5A ^ c.mask) : 0x5A) << i;
        togglePixel(font, c.cursor);
        EXPECT_EQ(font[c.byte], 0x5A);
    }
    // A glyph with every pixel set, or none, flips the same way.
    for (uint8_t fill : {0x00, 0xFF}) {
        GlyphFont font{};
        font.fill(fill);
        togglePixel(font, {.code = 100, .pixelX = 8, .pixelY = 8});
        EXPECT_EQ(font[807], fill ^ 0x01);
    }
}

TEST(FontReaders, ItfReplacesCodes32To174OnlyAndShortFilesChangeNothing) {
    GlyphFont before{};
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(i * 3);
    std::vector<uint8_t> itf(1500);
    for (size_t i = 0; i < itf.size(); ++i) itf[i] = static_cast<uint8_t>(0xFF - i);

    GlyphFont font = before;
    ASSERT_TRUE(importItfGlyphs(itf, font));
    for (size_t i = 0; i < font.size(); ++i) {
        const bool imported = i >= 256 && i < 1400; // codes 32 to 174, byte for byte
        EXPECT_EQ(font[i], imported ? itf[i] : before[i]) << i;
    }
    font = before;
    EXPECT_TRUE(importItfGlyphs(std::span(itf).first(1400), font));
    EXPECT_EQ(font[1399], itf[1399]);
    font = before;
    EXPECT_FALSE(importItfGlyphs(std::span(itf).first(1399), font));
    EXPECT_EQ(font, before);

    const std::vector<uint8_t> gly(2049, 0x77);
    EXPECT_FALSE(readGlyphFont(std::span(gly).first(2047), font));
    EXPECT_EQ(font, before);
    EXPECT_TRUE(readGlyphFont(gly, font)); // a longer file gives its first 2048 bytes
    EXPECT_EQ(font[2047], 0x77);
}

} // namespace
} // namespace marvolt::fontedit
