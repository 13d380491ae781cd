// Full-screen redraws through the text toolkit, as a screen does inside one polling turn.
#include <benchmark/benchmark.h>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/status_panel.h"
#include "tracker/shell/tracker_app.h"

namespace {

void BM_FullScreenRedraw(benchmark::State& state) {
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    marvolt::TextScreen screen(machine);
    const std::string line(80, 'x');
    for (auto _ : state) {
        for (int row = 1; row <= 50; ++row)
            screen.writeAt(1, row, line, 15, static_cast<uint8_t>(row & 7));
        benchmark::DoNotOptimize(machine.text().generation());
    }
    state.SetItemsProcessed(state.iterations() * 80 * 50);
}
BENCHMARK(BM_FullScreenRedraw);

void BM_StatusPanelDraw(benchmark::State& state) {
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    marvolt::TrackerApp app(machine);
    for (auto _ : state) marvolt::drawStatusPanel(app);
}
BENCHMARK(BM_StatusPanelDraw);

} // namespace
