// The window frontend's display-free parts: text rasterising, screen placement, key and text input.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/keymap.h"
#include "platform/machine.h"
#include "platform/window/rasterise.h"
#include "platform/window/screen_layout.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/text_input.h"

namespace pc {
namespace {

constexpr uint8_t kTestCode = 0x41;
// A wider line than the picture, as a streaming texture may hand out.
constexpr int kPitch = kNativeWidth + 8;

class RasteriseTest : public ::testing::Test {
  protected:
    void SetUp() override { machine.video().setMode(TextMode::Cols80Rows50); }

    // Glyph of kTestCode: only the leftmost pixel of line `line` is set.
    void loadDotGlyph(int line, int bytesPerGlyph) {
        std::vector<uint8_t> glyph(static_cast<size_t>(bytesPerGlyph), 0);
        glyph[static_cast<size_t>(line)] = 0x80;
        machine.video().loadUserFont(glyph.data(), kTestCode, 1, bytesPerGlyph);
    }
    void put(int col, int row, uint8_t ch, uint8_t attribute) {
        machine.text().poke(TextMemory::cellOffset(col, row), ch);
        machine.text().poke(TextMemory::cellOffset(col, row) + 1, attribute);
    }
    void setDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        machine.out(0x3C8, index);
        machine.out(0x3C9, r);
        machine.out(0x3C9, g);
        machine.out(0x3C9, b);
    }
    void rasterise(bool blinkPhase = true, bool cursorPhase = false) {
        rasteriseText(machine, pixels.data(), kPitch, blinkPhase, cursorPhase);
    }
    uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y * kPitch + x)]; }
    uint32_t colourIndex(int i) {
        const Rgb6& e = machine.dac().entry(kAttributeToDac[static_cast<size_t>(i)]);
        return argbFromDac(e.r, e.g, e.b);
    }

    Machine machine;
    std::vector<uint32_t> pixels =
        std::vector<uint32_t>(static_cast<size_t>(kPitch * kNativeHeight));
};

TEST_F(RasteriseTest, SetBitsTakeForegroundClearBitsBackground) {
    setDac(1, 63, 33, 1);
    loadDotGlyph(3, 8);
    put(5, 2, kTestCode, 0x21);
    rasterise();
    const int x = 5 * 8, y = 2 * 8 + 3;
    EXPECT_EQ(pixel(x, y), 0xFFFF8604u); // 6-bit components widened to 8 bits
    EXPECT_EQ(pixel(x + 1, y), colourIndex(2));
    EXPECT_EQ(pixel(x, y - 1), colourIndex(2));
}

TEST_F(RasteriseTest, ColourIndexSixShowsDacEntryTwenty) {
    setDac(6, 63, 63, 63);
    setDac(20, 10, 20, 30);
    loadDotGlyph(0, 8);
    put(0, 0, kTestCode, 0x06);
    rasterise();
    EXPECT_EQ(pixel(0, 0), argbFromDac(10, 20, 30));
}

struct BlinkCase {
    bool blinkEnabled;
    uint8_t attribute;
    bool blinkPhase;
    int foreground; // colour index shown at a set bit
    int background; // colour index shown at a clear bit
};

class RasteriseBlinkTest : public RasteriseTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(RasteriseBlinkTest, AttributeBitSevenBlinksOrBrightens) {
    const BlinkCase& c = GetParam();
    machine.video().setBlink(c.blinkEnabled);
    loadDotGlyph(0, 8);
    put(10, 10, kTestCode, c.attribute);
    rasterise(c.blinkPhase);
    EXPECT_EQ(pixel(80, 80), colourIndex(c.foreground));
    EXPECT_EQ(pixel(81, 80), colourIndex(c.background));
}

INSTANTIATE_TEST_SUITE_P(Cases, RasteriseBlinkTest,
                         ::testing::Values(BlinkCase{false, 0xC1, true, 1, 12},
                                           BlinkCase{false, 0xC1, false, 1, 12},
                                           BlinkCase{true, 0xC1, true, 1, 4},
                                           BlinkCase{true, 0xC1, false, 4, 4},
                                           BlinkCase{true, 0x41, false, 1, 4}));

TEST_F(RasteriseTest, TwentyFiveRowsUseSixteenLineCells) {
    machine.video().setMode(TextMode::Cols80Rows25);
    loadDotGlyph(15, 16);
    put(0, 1, kTestCode, 0x1F);
    rasterise();
    EXPECT_EQ(pixel(0, 16 + 15), colourIndex(15));
    EXPECT_EQ(pixel(0, 16 + 7), colourIndex(1));
}

TEST_F(RasteriseTest, FiftyRowsClipTallGlyphsToEightLines) {
    loadDotGlyph(8, 16);
    put(0, 0, kTestCode, 0x1F);
    rasterise();
    EXPECT_EQ(pixel(0, 8), colourIndex(0)); // row 1's blank, not line 8 of row 0's glyph
}

struct CursorCase {
    uint8_t startLine;
    bool cursorPhase;
    bool shown;
};

class RasteriseCursorTest : public RasteriseTest,
                            public ::testing::WithParamInterface<CursorCase> {};

TEST_P(RasteriseCursorTest, CursorIsABarInTheCellsForeground) {
    const CursorCase& c = GetParam();
    put(3, 4, ' ', 0x2E);
    machine.video().setCursor(3, 4);
    machine.video().setCursorShape(c.startLine, 7);
    rasterise(true, c.cursorPhase);
    const int x = 3 * 8 + 7, y = 4 * 8 + 7;
    EXPECT_EQ(pixel(x, y), colourIndex(c.shown ? 14 : 2));
    EXPECT_EQ(pixel(x, 4 * 8 + 5), colourIndex(2));
}

INSTANTIATE_TEST_SUITE_P(Cases, RasteriseCursorTest,
                         ::testing::Values(CursorCase{6, true, true}, CursorCase{6, false, false},
                                           CursorCase{0x26, true, false}));

struct PlacementCase {
    int windowWidth, windowHeight;
    ScreenPlacement expected;
};

class ScreenPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ScreenPlacementTest, WholeScaleCentredAndNeverBelowOne) {
    const PlacementCase& c = GetParam();
    const ScreenPlacement p = placeScreen(c.windowWidth, c.windowHeight);
    EXPECT_EQ(p.scale, c.expected.scale);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenPlacementTest,
                         ::testing::Values(PlacementCase{640, 400, {0, 0, 640, 400, 1}},
                                           PlacementCase{1920, 1080, {320, 140, 1280, 800, 2}},
                                           PlacementCase{1279, 1200, {319, 400, 640, 400, 1}},
                                           PlacementCase{100, 50, {0, 0, 640, 400, 1}},
                                           PlacementCase{0, 0, {0, 0, 640, 400, 1}}));

struct SdlKeyCase {
    SDL_Keycode key;
    uint16_t mods;
    std::optional<BiosKey> expected;
};

TEST(SdlKeys, TranslateToBiosCodes) {
    const std::array cases = {
        SdlKeyCase{SDLK_a, KMOD_LCTRL, BiosKey{0x01, 0x1E}},
        SdlKeyCase{SDLK_x, KMOD_LALT, BiosKey{0x00, 0x2D}},
        SdlKeyCase{SDLK_1, KMOD_RALT, BiosKey{0x00, 0x78}},
        SdlKeyCase{SDLK_F5, KMOD_LSHIFT, BiosKey{0x00, 0x58}},
        SdlKeyCase{SDLK_TAB, KMOD_RSHIFT, BiosKey{0x00, 0x0F}},
        SdlKeyCase{SDLK_KP_ENTER, KMOD_NONE, BiosKey{0x0D, 0x1C}},
        SdlKeyCase{SDLK_KP_8, KMOD_NONE, BiosKey{0x00, 0x48}},
        SdlKeyCase{SDLK_KP_8, KMOD_NUM, std::nullopt}, // types '8' as text
        SdlKeyCase{SDLK_a, KMOD_LSHIFT, std::nullopt}, // types 'A' as text
        SdlKeyCase{SDLK_SPACE, KMOD_NONE, std::nullopt},
    };
    for (const SdlKeyCase& c : cases) {
        const std::optional<HostKeyEvent> host = hostKeyFor(c.key, c.mods);
        const std::optional<BiosKey> bios = host ? biosKeyFor(*host) : std::nullopt;
        EXPECT_EQ(bios, c.expected) << "SDL key " << c.key << " mods " << c.mods;
    }
}

TEST(TextInput, KeepsPrintablesMapsLatinLettersDropsTheRest) {
    EXPECT_EQ(codePageFromUtf8("aZ ~"), "aZ ~");
    EXPECT_EQ(codePageFromUtf8("\xC3\xA9\xC3\x9F"), "\x82\xE1"); // e acute, sharp s
    EXPECT_EQ(codePageFromUtf8("\xE2\x82\xAC"), "");             // euro sign: no CP437 code
    EXPECT_EQ(codePageFromUtf8("\x01\x7F"), "");
    EXPECT_EQ(codePageFromUtf8("\xC3("), "("); // broken sequence, next character survives
}

} // namespace
} // namespace pc
