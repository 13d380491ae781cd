// Replay cost on the emulated card: one full row with instrument changes, and ticks with an
// effect running on every Track. Aggregates (median) over repetitions.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tracker/sound/replay.h"

namespace marvolt {
namespace {

// A fresh machine with an OPL3 card, all Patterns, and two instruments that differ.
class ReplayBench {
  public:
    ReplayBench() {
        for (auto& p : song_.patterns) p = std::make_unique<Pattern>();
        for (int slot : {1, 2}) {
            Instrument& in = song_.instrument(slot);
            in.mod20 = in.car20 = static_cast<uint8_t>(0x20 + slot);
            in.mod40 = 0x10, in.car40 = 0x00, in.mod60 = in.car60 = 0xF4;
            in.mod80 = in.car80 = 0x46, in.fbConnection = 0x06;
        }
        replay_.initChip();
        song_.orderList[0] = 0;
    }

    Pattern& pattern() { return song_.pattern(0); }
    Song& song() { return song_; }
    Replay& replay() { return replay_; }

  private:
    pc::Machine machine_;
    pc::OplCard card_{machine_, pc::OplChipType::Opl3};
    Song song_;
    Replay replay_{machine_, song_};
};

void BM_ProcessRowAllTracksWithInstrumentChanges(benchmark::State& state) {
    ReplayBench bench;
    // Rows 0 and 1 alternate the instrument on every Track, so every row uploads 18 instruments.
    for (int row = 0; row < 2; ++row)
        for (int t = 1; t <= kTracks; ++t)
            bench.pattern().at(t, row) = {static_cast<uint8_t>(0x41 + t % 12),
                                          static_cast<uint8_t>(row + 1), static_cast<uint8_t>(t), 0,
                                          0};
    bench.replay().playPattern(0);
    int row = 0;
    for (auto _ : state) {
        bench.replay().state.cellIndex = static_cast<uint16_t>(cellIndexOf(1, row));
        bench.replay().processRow();
        row ^= 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// Every-tick effects (volume slide, slides, portamento, vibrato, retrigger, arpeggio, tremolo)
// spread over the 18 Tracks.
constexpr std::array<Cell, 8> kEveryTickEffects = {{{0x41, 1, 0x10, 4, 0x03},
                                                    {0x45, 1, 0x10, 5, 0x02},
                                                    {0x45, 1, 0x10, 6, 0x02},
                                                    {0x48, 1, 0x10, 7, 0x04},
                                                    {0x4A, 1, 0x10, 8, 0x44},
                                                    {0x41, 1, 0x10, 9, 0x03},
                                                    {0x41, 1, 0x10, 10, 0x37},
                                                    {0x41, 1, 0x10, 18, 0x48}}};

void fillEffects(Pattern& p, int rows) {
    for (int row = 0; row < rows; ++row)
        for (int t = 1; t <= kTracks; ++t)
            p.at(t, row) = kEveryTickEffects[static_cast<size_t>(t) % kEveryTickEffects.size()];
}

void BM_TickWithAnEffectOnEveryTrack(benchmark::State& state) {
    ReplayBench bench;
    fillEffects(bench.pattern(), kRows);
    bench.song().settings.initialSpeed = 255; // one row, then effect ticks only
    bench.replay().state.speedCounter = 1;
    bench.replay().playSong();
    bench.replay().timerTick(); // the row
    for (auto _ : state) bench.replay().timerTick();
}

void BM_RowTickWithEffectsAndRowCommands(benchmark::State& state) {
    ReplayBench bench;
    fillEffects(bench.pattern(), kRows);
    // Row-tick commands on some Tracks too: speed 1, parameters, waveform, stereo, volumes.
    const std::array<Cell, 6> rowCommands = {{{0x41, 2, 0x08, 1, 0x01},
                                              {0x41, 2, 0x08, 3, 0x15},
                                              {0x41, 2, 0x08, 13, 0x23},
                                              {0x41, 2, 0x08, 14, 0x02},
                                              {0x41, 2, 0x08, 19, 0x02},
                                              {0x41, 2, 0x08, 21, 0x30}}};
    for (int row = 0; row < kRows; ++row)
        for (size_t i = 0; i < rowCommands.size(); ++i)
            bench.pattern().at(static_cast<int>(3 * i + 1), row) = rowCommands[i];
    bench.song().settings.initialSpeed = 1;
    bench.replay().state.speedCounter = 1;
    bench.replay().playSong();
    for (auto _ : state) bench.replay().timerTick();
}

BENCHMARK(BM_ProcessRowAllTracksWithInstrumentChanges)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickWithAnEffectOnEveryTrack)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RowTickWithEffectsAndRowCommands)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
} // namespace marvolt
