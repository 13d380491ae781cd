// The window frontend's display-free parts: text rasterising, dirty cells, drawing into surfaces,
// screen placement, key and text input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/keymap.h"
#include "platform/machine.h"
#include "platform/window/dirty_cells.h"
#include "platform/window/rasterise.h"
#include "platform/window/scale_up.h"
#include "platform/window/screen_layout.h"
#include "platform/window/sdl_keys.h"
#include "platform/window/surface_canvas.h"
#include "platform/window/text_input.h"
#include "tests/support/machine_pokes.h"

namespace pc {

void PrintTo(const CellRect& r, std::ostream* out) {
    *out << "{col " << r.col << " row " << r.row << ", " << r.cols << "x" << r.rows << "}";
}
void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "{" << r.x << "," << r.y << " " << r.width << "x" << r.height << "}";
}

namespace {

constexpr uint8_t kTestCode = 0x41;
// A wider line than the picture, as a surface may have.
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
        marvolt::testing::pokeCell(machine, col, row, ch, attribute);
    }
    void setDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
        marvolt::testing::pokeDac(machine, index, r, g, b);
    }
    void rasterise(bool blinkPhase = true, bool cursorPhase = false) {
        rasteriseText(machine, pixels.data(), kPitch, blinkPhase, cursorPhase);
    }
    // Every cell different and none blinking, so that a wrong offset or a missed cell shows.
    void fillVaried() {
        for (int row = 0; row < machine.video().rows(); ++row)
            for (int col = 0; col < Video::kCols; ++col)
                put(col, row, static_cast<uint8_t>(row * 80 + col),
                    static_cast<uint8_t>((col * 7 + row * 3 + 1) & 0x7F));
    }
    // The picture state a frontend would show for these phases.
    PictureState pictureState(bool blinkPhase, bool cursorPhase) {
        Video& video = machine.video();
        return {video.generation(),
                video.rows(),
                video.blink(),
                video.blink() && blinkPhase,
                video.cursor().visible() && cursorPhase,
                video.cursor()};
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

class RasteriseCellsTest : public RasteriseTest, public ::testing::WithParamInterface<CellRect> {};

bool covers(const CellRect& cells, int col, int row) {
    return col >= cells.col && col < cells.col + cells.cols && row >= cells.row &&
           row < cells.row + cells.rows;
}

TEST_P(RasteriseCellsTest, DrawsWhatTheFullPictureHasThereAndNothingElse) {
    fillVaried();
    machine.video().setCursor(10, 6);
    rasterise(true, true);
    const std::vector<uint32_t> full = pixels;
    constexpr uint32_t kUntouched = 0x12345678u;
    std::fill(pixels.begin(), pixels.end(), kUntouched);
    rasteriseCells(machine, pixels.data(), kPitch, GetParam(), true, true);
    int wrong = 0;
    for (int y = 0; y < kNativeHeight; ++y)
        for (int x = 0; x < kPitch; ++x) {
            const bool drawn = x < kNativeWidth && covers(GetParam(), x / kGlyphWidth, y / 8);
            const uint32_t expected =
                drawn ? full[static_cast<size_t>(y * kPitch + x)] : kUntouched;
            if (pixel(x, y) != expected) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

// The cursor sits at column 10 of row 6: alone, inside a block, outside one.
INSTANTIATE_TEST_SUITE_P(Cases, RasteriseCellsTest,
                         ::testing::Values(CellRect{0, 0, 80, 50}, CellRect{10, 6, 1, 1},
                                           CellRect{3, 2, 20, 7}, CellRect{12, 20, 5, 5},
                                           CellRect{75, 45, 10, 10}, CellRect{-2, -1, 4, 3}));

class DirtyCellsTest : public RasteriseTest {
  protected:
    void SetUp() override {
        RasteriseTest::SetUp();
        fillVaried();
        put(20, 30, 'B', 0x9E); // the one blinking character
        machine.video().setCursor(10, 6);
        take(); // the first picture has everything
    }
    std::vector<CellRect> take() {
        return dirty.take(machine.text(), pictureState(blinkPhase, cursorPhase));
    }

    DirtyCells dirty;
    bool blinkPhase = true;
    bool cursorPhase = true;
};

TEST_F(DirtyCellsTest, FirstPictureAndInvalidationRedrawEverything) {
    DirtyCells fresh;
    EXPECT_EQ(fresh.take(machine.text(), pictureState(true, true)),
              (std::vector{CellRect{0, 0, 80, 50}}));
    dirty.invalidate();
    EXPECT_EQ(take(), (std::vector{CellRect{0, 0, 80, 50}}));
    EXPECT_TRUE(take().empty());
}

class DirtyCellsCaseTest;

struct DirtyCase {
    const char* what;
    std::function<void(DirtyCellsCaseTest&)> change;
    std::vector<CellRect> expected;
};

class DirtyCellsCaseTest : public DirtyCellsTest, public ::testing::WithParamInterface<DirtyCase> {
  public:
    using DirtyCellsTest::blinkPhase;
    using DirtyCellsTest::cursorPhase;
    using DirtyCellsTest::machine;
    using DirtyCellsTest::put;
    using DirtyCellsTest::setDac;
};

TEST_P(DirtyCellsCaseTest, RedrawsOnlyWhatChanged) {
    GetParam().change(*this);
    EXPECT_EQ(take(), GetParam().expected) << GetParam().what;
    EXPECT_TRUE(take().empty()) << GetParam().what << ": the change counts as drawn";
}

using T = DirtyCellsCaseTest;
const DirtyCase kDirtyCases[] = {
    {"nothing", [](T&) {}, {}},
    {"one character",
     [](T& t) { t.put(5, 2, 'x', t.machine.text().attrAt(5, 2)); },
     {{5, 2, 1, 1}}},
    {"one attribute",
     [](T& t) { t.put(5, 2, t.machine.text().charAt(5, 2), 0x4F); },
     {{5, 2, 1, 1}}},
    {"same bytes stored again",
     [](T& t) { t.put(5, 2, t.machine.text().charAt(5, 2), t.machine.text().attrAt(5, 2)); },
     {}},
    {"two cells of a row: the columns between",
     [](T& t) {
         t.put(3, 4, 'x', 0x07);
         t.put(10, 4, 'y', 0x07);
     },
     {{3, 4, 8, 1}}},
    {"rows with the same columns merge",
     [](T& t) {
         for (int row = 2; row < 5; ++row) t.put(3, row, 'x', 0x07), t.put(6, row, 'y', 0x07);
     },
     {{3, 2, 4, 3}}},
    {"rows with other columns stay apart",
     [](T& t) {
         t.put(3, 2, 'x', 0x07);
         t.put(3, 3, 'x', 0x07), t.put(5, 3, 'x', 0x07);
         t.put(4, 4, 'x', 0x07);
     },
     {{3, 2, 1, 1}, {3, 3, 3, 1}, {4, 4, 1, 1}}},
    {"blink phase turns: the blinking character",
     [](T& t) { t.blinkPhase = false; },
     {{20, 30, 1, 1}}},
    {"cursor phase turns: its cell", [](T& t) { t.cursorPhase = false; }, {{10, 6, 1, 1}}},
    {"cursor moves: old and new cell",
     [](T& t) { t.machine.video().setCursor(40, 7); },
     {{10, 6, 1, 1}, {40, 7, 1, 1}}},
    {"cursor changes shape", [](T& t) { t.machine.video().setCursorShape(0, 7); }, {{10, 6, 1, 1}}},
    {"cursor goes off the screen",
     [](T& t) { t.machine.video().setCursor(80, 50); },
     {{10, 6, 1, 1}}},
    {"DAC change: everything", [](T& t) { t.setDac(1, 1, 2, 3); }, {{0, 0, 80, 50}}},
    {"blinking turned off: everything",
     [](T& t) { t.machine.video().setBlink(false); },
     {{0, 0, 80, 50}}},
    {"mode set: everything",
     [](T& t) { t.machine.video().setMode(TextMode::Cols80Rows25); },
     {{0, 0, 80, 25}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DirtyCellsCaseTest, ::testing::ValuesIn(kDirtyCases));

TEST_F(DirtyCellsTest, CursorMovesUnseenInTheOffHalfOfItsBlink) {
    cursorPhase = false;
    take();
    machine.video().setCursor(40, 7);
    EXPECT_TRUE(take().empty());
    cursorPhase = true;
    EXPECT_EQ(take(), (std::vector{CellRect{40, 7, 1, 1}}));
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A target of any size and format, painted white so that unpainted borders show.
SurfacePtr whiteSurface(uint32_t format, int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    return surface;
}

// The bits of a pixel that hold colour; RGB888's top byte is padding.
uint32_t rawPixel(const SDL_Surface* surface, int x, int y) {
    const SDL_PixelFormat& f = *surface->format;
    const int bytes = f.BytesPerPixel;
    uint32_t value = 0;
    std::memcpy(&value,
                static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bytes,
                static_cast<size_t>(bytes));
    return value & (f.Rmask | f.Gmask | f.Bmask | f.Amask);
}

uint32_t mapped(const SDL_Surface* surface, uint32_t argb) {
    return SDL_MapRGB(surface->format, static_cast<uint8_t>(argb >> 16),
                      static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb));
}

int differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) count += rawPixel(a, x, y) != rawPixel(b, x, y);
    return count;
}

struct TargetCase {
    uint32_t format;
    int width, height;
};

class SurfaceCanvasTest : public RasteriseTest, public ::testing::WithParamInterface<TargetCase> {
  protected:
    void SetUp() override {
        RasteriseTest::SetUp();
        fillVaried();
        put(20, 30, 'B', 0x9E);
        machine.video().setCursor(10, 6);
    }
    SurfacePtr target() const {
        return whiteSurface(GetParam().format, GetParam().width, GetParam().height);
    }
};

TEST_P(SurfaceCanvasTest, WholeDrawIsTheScaledPictureInBlackBorders) {
    rasterise(true, true);
    const SurfacePtr surface = target();
    SurfaceCanvas canvas;
    canvas.draw(machine, pictureState(true, true), surface.get(), true);
    const ScreenPlacement place = placeScreen(surface->w, surface->h);
    int wrong = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            const int nx = (x - place.x) / place.scale, ny = (y - place.y) / place.scale;
            const bool inPicture =
                x >= place.x && y >= place.y && nx < kNativeWidth && ny < kNativeHeight;
            const uint32_t argb = inPicture ? pixel(nx, ny) : 0xFF000000u;
            wrong += rawPixel(surface.get(), x, y) != mapped(surface.get(), argb);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_P(SurfaceCanvasTest, ChangesDrawnOverAnOldPictureMatchAFreshPicture) {
    const SurfacePtr updated = target();
    SurfaceCanvas canvas;
    canvas.draw(machine, pictureState(true, true), updated.get(), true);
    put(0, 0, 'x', 0x1E);
    put(79, 49, 'y', 0x2F);
    for (int col = 30; col < 50; ++col) put(col, 12, 'z', 0x34);
    machine.video().setCursor(70, 40);
    canvas.draw(machine, pictureState(false, true), updated.get(), false);

    const SurfacePtr fresh = target();
    SurfaceCanvas freshCanvas;
    freshCanvas.draw(machine, pictureState(false, true), fresh.get(), true);
    EXPECT_EQ(differingPixels(updated.get(), fresh.get()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SurfaceCanvasTest,
    ::testing::Values(TargetCase{SDL_PIXELFORMAT_RGB888, 1280, 800}, // scale 2, no border
                      TargetCase{SDL_PIXELFORMAT_ARGB8888, 1400, 900},
                      TargetCase{SDL_PIXELFORMAT_RGB565, 1920, 1080},
                      TargetCase{SDL_PIXELFORMAT_BGR24, 700, 450},
                      TargetCase{SDL_PIXELFORMAT_ABGR8888, 500, 300})); // cut to the window

std::vector<PixelRect> pixelRectsOf(const std::vector<SDL_Rect>& rects) {
    std::vector<PixelRect> out;
    for (const SDL_Rect& r : rects) out.push_back({r.x, r.y, r.w, r.h});
    return out;
}

TEST_F(RasteriseTest, CanvasSendsOnlyTheChangedCellsScaled) {
    using Rects = std::vector<PixelRect>;
    fillVaried();
    machine.video().setCursor(10, 6);
    SurfaceCanvas canvas;
    auto draw = [&](SDL_Surface* target, bool cursorPhase, bool wholeTarget) {
        return pixelRectsOf(
            canvas.draw(machine, pictureState(true, cursorPhase), target, wholeTarget));
    };
    const SurfacePtr surface = whiteSurface(SDL_PIXELFORMAT_RGB888, 1400, 900); // scale 2 at 60,50
    EXPECT_EQ(draw(surface.get(), true, false), (Rects{{0, 0, 1400, 900}})) << "a new target";
    EXPECT_EQ(draw(surface.get(), true, false), Rects{}) << "nothing changed";
    put(5, 2, 'x', 0x07);
    EXPECT_EQ(draw(surface.get(), true, false), (Rects{{60 + 5 * 16, 50 + 2 * 16, 16, 16}}));
    EXPECT_EQ(draw(surface.get(), false, false), (Rects{{60 + 10 * 16, 50 + 6 * 16, 16, 16}}))
        << "the cursor blinks";
    EXPECT_EQ(draw(surface.get(), false, true), (Rects{{0, 0, 1400, 900}})) << "asked for all";
    const SurfacePtr resized = whiteSurface(SDL_PIXELFORMAT_RGB888, 1000, 700);
    EXPECT_EQ(draw(resized.get(), false, false), (Rects{{0, 0, 1000, 700}})) << "another size";
}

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

struct WindowRectCase {
    int windowWidth, windowHeight;
    PixelRect native;
    PixelRect expected;
};

TEST(WindowRectOf, ScalesAndCutsToTheWindow) {
    const std::array cases = {
        WindowRectCase{1400, 900, {40, 16, 8, 8}, {140, 82, 16, 16}},
        WindowRectCase{1400, 900, {0, 0, 640, 400}, {60, 50, 1280, 800}},
        WindowRectCase{500, 300, {496, 296, 8, 8}, {496, 296, 4, 4}},
        WindowRectCase{500, 300, {0, 0, 640, 400}, {0, 0, 500, 300}},
    };
    for (const WindowRectCase& c : cases) {
        const ScreenPlacement placement = placeScreen(c.windowWidth, c.windowHeight);
        EXPECT_EQ(windowRectOf(placement, c.native, c.windowWidth, c.windowHeight), c.expected)
            << c.windowWidth << "x" << c.windowHeight << " at " << c.native.x << "," << c.native.y;
    }
    EXPECT_TRUE(windowRectOf(placeScreen(500, 300), {600, 0, 8, 8}, 500, 300).empty());
}

// A placement anywhere, even off the window's top-left corner: each target pixel shows the
// native pixel under it.
TEST(ScaleUp, EveryTargetPixelShowsTheNativePixelUnderIt) {
    std::vector<uint32_t> native(static_cast<size_t>(kNativeWidth * kNativeHeight));
    for (size_t i = 0; i < native.size(); ++i) native[i] = static_cast<uint32_t>(i);
    constexpr int kWidth = 90, kHeight = 70, kPitch = 96;
    struct Case {
        ScreenPlacement placement;
        PixelRect area;
        PixelRect written; // cut to the 90x70 target
    };
    const std::array cases = {Case{{5, 3, 1920, 1200, 3}, {8, 8, 24, 16}, {29, 27, 61, 43}},
                              Case{{-7, -5, 1280, 800, 2}, {0, 0, 64, 48}, {0, 0, 90, 70}}};
    for (const auto& [placement, area, written] : cases) {
        std::vector<uint32_t> target(static_cast<size_t>(kPitch * kHeight), 0xDEADu);
        const PixelRect out = scaleUp(native.data(), area, placement,
                                      PixelBuffer{target.data(), kPitch, kWidth, kHeight});
        EXPECT_EQ(out, written);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kPitch; ++x) {
                const bool inside =
                    x >= out.x && x < out.x + out.width && y >= out.y && y < out.y + out.height;
                const int nx = (x - placement.x) / placement.scale;
                const int ny = (y - placement.y) / placement.scale;
                const uint32_t expected =
                    inside ? native[static_cast<size_t>(ny * kNativeWidth + nx)] : 0xDEADu;
                wrong += target[static_cast<size_t>(y * kPitch + x)] != expected;
            }
        EXPECT_EQ(wrong, 0) << "placement at " << placement.x << "," << placement.y;
    }
}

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
