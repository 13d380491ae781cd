// Speed of the window frontend: rasterising, and presenting the whole window, one blinking
// cursor cell, or a full-screen change.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/window/rasterise.h"
#include "platform/window/sdl_window.h"

namespace {

// Every cell different, so that no glyph or colour repeats in a row.
void fillScreen(pc::Machine& machine) {
    // The mode is set before any cell is written, and its 80 by 50 size is what the loop bounds
    // below rely on.
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    for (int row = 0; row < 50; ++row)
        for (int col = 0; col < 80; ++col) {
            const auto offset = pc::TextMemory::cellOffset(col, row);
            // The character byte wraps at 256, so row 3, column 16 (3 * 80 + 16 = 256) is
            // character 0 again, but neighbouring cells still differ.
            machine.text().poke(offset, static_cast<uint8_t>(row * 80 + col));
            machine.text().poke(offset + 1, static_cast<uint8_t>(col + row * 3));
        }
}

void BM_RasteriseFullScreen(benchmark::State& state) {
    pc::Machine machine;
    fillScreen(machine);
    std::vector<uint32_t> pixels(static_cast<size_t>(pc::kNativeWidth * pc::kNativeHeight));
    for (auto _ : state) {
        pc::rasteriseText(machine, pixels.data(), pc::kNativeWidth, true, true);
        // Letting the pointer escape and then clobbering memory makes the compiler keep the pixel
        // stores, which nothing here reads back.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasteriseFullScreen);

void BM_RasteriseOneCell(benchmark::State& state) {
    pc::Machine machine;
    fillScreen(machine);
    std::vector<uint32_t> pixels(static_cast<size_t>(pc::kNativeWidth * pc::kNativeHeight));
    for (auto _ : state) {
        // A single cell near the middle of the screen, to set against the full 80 by 50 above.
        pc::rasteriseCells(machine, pixels.data(), pc::kNativeWidth, pc::CellRect{40, 25, 1, 1},
                           true, true);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasteriseOneCell);

// Returns null when no window opens. SkipWithError only marks the run as skipped, so each caller
// must test the result and return before using it.
std::unique_ptr<pc::SdlWindowFrontend> openWindow(benchmark::State& state) {
    std::string error;
    std::unique_ptr<pc::SdlWindowFrontend> window = pc::SdlWindowFrontend::open(error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// Everything: as after a resize or an expose.
void BM_PresentToWindow(benchmark::State& state) {
    const auto window = openWindow(state);
    if (!window) return;
    pc::Machine machine;
    fillScreen(machine);
    for (auto _ : state) window->presentNow(machine);
}
BENCHMARK(BM_PresentToWindow)->Unit(benchmark::kMicrosecond);

// The idle screen's only change: the cursor turning on and off.
void BM_PresentCursorBlink(benchmark::State& state) {
    const auto window = openWindow(state);
    if (!window) return;
    pc::Machine machine;
    fillScreen(machine);
    machine.video().setCursor(40, 25);
    // The first full frame is presented outside the timed loop, so the loop measures only the
    // cursor's changes.
    window->presentNow(machine);
    bool shown = true;
    for (auto _ : state) {
        shown = !shown;
        machine.video().setCursorShape(shown ? 6 : 0x26, 7);
        window->presentChanges(machine);
    }
}
BENCHMARK(BM_PresentCursorBlink)->Unit(benchmark::kMicrosecond);

// Every cell changes between two pictures, as a screen switch does.
void BM_PresentFullScreenChange(benchmark::State& state) {
    const auto window = openWindow(state);
    if (!window) return;
    pc::Machine machine;
    fillScreen(machine);
    window->presentNow(machine);
    uint8_t shift = 0;
    for (auto _ : state) {
        // Alternates 0x11 and 0x00. Column 5, row 2 starts at 0x0B from fillScreen, becomes 0x1C,
        // then returns, so even the first pass changes every attribute.
        shift ^= 0x11;
        // These 4000 pokes are timed along with the presentation.
        for (int row = 0; row < 50; ++row)
            for (int col = 0; col < 80; ++col)
                machine.text().poke(pc::TextMemory::cellOffset(col, row) + 1,
                                    static_cast<uint8_t>(col + row * 3 + shift));
        window->presentChanges(machine);
    }
}
BENCHMARK(BM_PresentFullScreenChange)->Unit(benchmark::kMicrosecond);

} // namespace
