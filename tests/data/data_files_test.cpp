// Checks the readable data sources of the screen font, the adapter font and
// the screen palette with the parser that gen_data uses.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/glyph_text.h"

namespace {

const std::string kDataDir = std::string(MARVOLT_SOURCE_DIR) + "/data/";

tools::FontBytes loadFont(const std::string& name) {
    std::string text, error;
    tools::FontBytes font{};
    EXPECT_TRUE(tools::readTextFile(kDataDir + name, text, error)) << error;
    EXPECT_TRUE(tools::parseFontText(text, font, error)) << name << ": " << error;
    return font;
}

using Glyph = std::array<unsigned char, 8>;

Glyph glyphOf(const tools::FontBytes& font, int code) {
    Glyph g{};
    for (int r = 0; r < 8; ++r)
        g[static_cast<std::size_t>(r)] = font[static_cast<std::size_t>(code * 8 + r)];
    return g;
}

bool isBlank(const Glyph& g) {
    for (unsigned char b : g)
        if (b != 0) return false;
    return true;
}

std::string hex(int code) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02Xh", code);
    return buf;
}

// Every glyph of the group is non-blank and differs from every other one.
void expectDistinct(const tools::FontBytes& font, std::initializer_list<int> codes) {
    const std::vector<int> list(codes);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(isBlank(glyphOf(font, list[i]))) << hex(list[i]) << " is blank";
        for (std::size_t j = i + 1; j < list.size(); ++j)
            EXPECT_NE(glyphOf(font, list[i]), glyphOf(font, list[j]))
                << hex(list[i]) << " looks like " << hex(list[j]);
    }
}

// Set pixels in the given half of the cell: 0 top, 1 bottom, 2 left, 3 right.
int pixelsIn(const Glyph& g, int half) {
    int n = 0;
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 8; ++x) {
            if (!(g[static_cast<std::size_t>(r)] & (0x80 >> x))) continue;
            const bool in = half == 0 ? r < 4 : half == 1 ? r >= 4 : half == 2 ? x < 4 : x >= 4;
            n += in ? 1 : 0;
        }
    return n;
}

TEST(DataFiles, ScreenFontHasEveryCodeTheScreensDraw) {
    const tools::FontBytes font = loadFont("marvol_font.txt");
    // Frames: single, double and the bevel frame of drawBevelFrame / status panel.
    expectDistinct(font, {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3});
    expectDistinct(font, {0xC9, 0xBB, 0xBC, 0xBA});
    expectDistinct(font, {0xCD, 0xB7, 0xCC, 0xB6, 0xC6, 0xC7, 0xC8, 0xB5, 0xCA, 0xCB, 0xCE});
    expectDistinct(font, {0xDB, 0xFB, 0xB0, 0xFA, 0xFC});
    expectDistinct(font, {0xE0, 0xE1, 0xE2});                               // stereo marks
    expectDistinct(font, {0xE3, 0xE4});                                     // switch marks
    expectDistinct(font, {0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC}); // waveforms
    expectDistinct(font, {0x0B, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xFD, 0xFE}); // note dots
    expectDistinct(font, {0xC4, 0xC5});                                     // 2-op and 4-op VU bars
    for (int b : glyphOf(font, 0xDB)) EXPECT_EQ(b, 0xFF) << "DBh must be a full block";
    for (int c = 0x21; c <= 0x7E; ++c) EXPECT_FALSE(isBlank(glyphOf(font, c))) << hex(c);
    EXPECT_TRUE(isBlank(glyphOf(font, 0x20)));
}

TEST(DataFiles, BevelEdgesFaceTheFramedArea) {
    const tools::FontBytes font = loadFont("marvol_font.txt");
    struct Edge {
        int code;
        int inside;
        int outside;
    };
    const Edge edges[] = {
        {0xC6, 1, 0}, // top edge: the area is below
        {0xC7, 0, 1}, // bottom edge: the area is above
        {0xC8, 3, 2}, // left edge: the area is to the right
        {0xB5, 2, 3}, // right edge: the area is to the left
    };
    for (const Edge& e : edges) {
        const Glyph g = glyphOf(font, e.code);
        EXPECT_GT(pixelsIn(g, e.inside), 0) << hex(e.code);
        EXPECT_EQ(pixelsIn(g, e.outside), 0) << hex(e.code);
    }
    // The separator pair C8h B5h meets in the middle of two cells.
    EXPECT_EQ(pixelsIn(glyphOf(font, 0xC8), 2), 0);
    EXPECT_EQ(pixelsIn(glyphOf(font, 0xB5), 3), 0);
}

TEST(DataFiles, AdapterFontIsComplete) {
    const tools::FontBytes font = loadFont("bios_font.txt");
    for (int c = 0x21; c <= 0x7E; ++c) EXPECT_FALSE(isBlank(glyphOf(font, c))) << hex(c);
    for (int c = 0xB0; c <= 0xDF; ++c) EXPECT_FALSE(isBlank(glyphOf(font, c))) << hex(c);
    expectDistinct(
        font, {0xC4, 0xCD, 0xB3, 0xBA, 0xDA, 0xC9, 0xBF, 0xBB, 0xC0, 0xC8, 0xD9, 0xBC, 0xC5, 0xCE});
    for (int b : glyphOf(font, 0xDB)) EXPECT_EQ(b, 0xFF);
}

TEST(DataFiles, PaletteFitsTheRoles) {
    std::string text, error;
    ASSERT_TRUE(tools::readTextFile(kDataDir + "marvol_palette.txt", text, error)) << error;
    tools::PaletteBytes pal{};
    ASSERT_TRUE(tools::parsePaletteText(text, pal, error)) << error;
    auto luma = [&](int i) {
        const std::size_t k = static_cast<std::size_t>(i) * 3;
        return 0.299 * pal[k] + 0.587 * pal[k + 1] + 0.114 * pal[k + 2];
    };
    for (unsigned char v : pal) EXPECT_LE(v, 63);
    EXPECT_GT(luma(15) - luma(1), 25.0) << "panel labels 15 on 1";
    EXPECT_GT(luma(12) - luma(0), 25.0) << "panel values 12 on 0";
    EXPECT_GT(luma(15) - luma(8), 20.0) << "cursor 15 on 8";
    EXPECT_GT(luma(1), luma(0)) << "background 2 is the lighter green";
    EXPECT_LT(luma(2), 2.0) << "pattern background is black";
}

std::string blankFontText() {
    std::string s;
    char header[16];
    for (int c = 0; c < 256; ++c) {
        std::snprintf(header, sizeof header, "code %02X\n", c);
        s += header;
        for (int r = 0; r < 8; ++r) s += "........\n";
    }
    return s;
}

TEST(DataFiles, FontParserRejectsBadInput) {
    tools::FontBytes font{};
    std::string error;
    const std::string good = blankFontText();
    ASSERT_TRUE(tools::parseFontText(good, font, error)) << error;

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        std::string expect;
    };
    const Case cases[] = {
        {good.substr(0, good.find("code FF")), "glyph FF missing"},
        {replaced("code 41\n........\n", "code 41\n.......\n"), "line 587:"},
        {replaced("code 41\n........\n", "code 41\n...x....\n"), "row 0 of glyph 41"},
        {replaced("code 41\n", "code 42\n"), "out of order"},
        {replaced("code 41\n", "code 41 comment\n"), "expected header 'code 41'"},
        {replaced("code 42\n........\n", "code 42\n"), "glyph 42 has only 7 of 8 rows"},
        {good + "code 00\n", "after the glyph of code FF"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(tools::parseFontText(c.text, font, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "message: " << error;
    }
    EXPECT_TRUE(tools::parseFontText(replaced("code 41\n", "code 41 # A\r\n"), font, error))
        << error;
}

TEST(DataFiles, PaletteParserRejectsBadInput) {
    std::string good;
    for (int i = 0; i < 16; ++i) good += std::to_string(i) + " 1 2 3 # role\n";
    tools::PaletteBytes pal{};
    std::string error;
    ASSERT_TRUE(tools::parsePaletteText(good, pal, error)) << error;
    EXPECT_EQ(pal[45], 1);
    const std::string rest = good.substr(good.find('\n') + 1); // entries 1..15

    struct Case {
        std::string text;
        std::string expect;
    };
    const Case cases[] = {
        {good.substr(0, good.find("15 ")), "16"},
        {good + "16 0 0 0\n", "more than 16"},
        {"0 64 0 0\n" + rest, "out of range"},
        {"1 0 0 0\n" + rest, "out of order"},
        {"0 1 2\n" + rest, "line 1:"},
        {"0 1 2 x3\n" + rest, "not a decimal"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(tools::parsePaletteText(c.text, pal, error)) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "message: " << error;
    }
}

TEST(DataFiles, FontCppDefinesTheArray) {
    tools::FontBytes font{};
    font[8 * 0x41] = 0x3C;
    const std::string cpp = tools::fontToCpp(font, "kMarvolFont", "marvol_font.txt");
    EXPECT_NE(cpp.find("namespace pc {"), std::string::npos);
    EXPECT_NE(cpp.find("extern const unsigned char kMarvolFont[2048];"), std::string::npos);
    EXPECT_NE(cpp.find("0x3C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 41"),
              std::string::npos);
    EXPECT_FALSE(tools::isIdentifier("9lives"));
    EXPECT_TRUE(tools::isIdentifier("kBiosFont8x8"));
}

} // namespace
