// Speed of the terminal frontend's renderer: a frame in which every cell changed, and one
// in which nothing did.
#include <benchmark/benchmark.h>

#include "platform/machine.h"
#include "platform/terminal/terminal_renderer.h"

namespace {

// Every cell different, so that no glyph or colour repeats in a row; `shift` varies it.
void fillScreen(pc::Machine& machine, int shift) {
    for (int row = 0; row < 50; ++row)
        for (int col = 0; col < 80; ++col) {
            const auto offset = pc::TextMemory::cellOffset(col, row);
            machine.text().poke(offset, static_cast<uint8_t>(row * 80 + col + shift));
            machine.text().poke(offset + 1, static_cast<uint8_t>(col + row * 3 + shift));
        }
}

void BM_TerminalFrameAllCellsChanged(benchmark::State& state) {
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    pc::TerminalRenderer renderer;
    int shift = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        fillScreen(machine, ++shift);
        bytes = renderer.frame(machine, 80, 50).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TerminalFrameAllCellsChanged)->Unit(benchmark::kMicrosecond);

void BM_TerminalFrameUnchanged(benchmark::State& state) {
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    fillScreen(machine, 0);
    pc::TerminalRenderer renderer;
    renderer.frame(machine, 80, 50);
    for (auto _ : state) {
        const std::string& out = renderer.frame(machine, 80, 50);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_TerminalFrameUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
