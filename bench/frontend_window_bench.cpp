// Speed of the window frontend: re-rasterising a full 80x50 screen, and presenting it.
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
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    for (int row = 0; row < 50; ++row)
        for (int col = 0; col < 80; ++col) {
            const auto offset = pc::TextMemory::cellOffset(col, row);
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
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RasteriseFullScreen);

void BM_PresentToWindow(benchmark::State& state) {
    std::string error;
    std::unique_ptr<pc::SdlWindowFrontend> window = pc::SdlWindowFrontend::open(error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    pc::Machine machine;
    fillScreen(machine);
    for (auto _ : state) window->presentNow(machine);
}
BENCHMARK(BM_PresentToWindow)->Unit(benchmark::kMicrosecond);

} // namespace
