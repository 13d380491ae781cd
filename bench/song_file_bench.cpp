// Speed of the song file: writing and reading a song whose 64 patterns are full (the largest
// file there is, 452,834 bytes), in memory and through loadSong/saveSong on the disk. Medians
// of repeated runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/full_song.h"
#include "bench/full_song_tracker.h"
#include "tracker/shell/song_commands.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace {

using namespace marvolt;

constexpr int kRepetitions = 15;

using bench::fillSong;

std::unique_ptr<Song> fullSong() {
    auto song = makeNewSong();
    fillSong(*song);
    return song;
}

void BM_EncodeFullSong(benchmark::State& state) {
    const auto song = fullSong();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> file = encodeSong(*song);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeFullSong)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_DecodeFullSong(benchmark::State& state) {
    const std::vector<uint8_t> file = encodeSong(*fullSong());
    const auto song = makeNewSong();
    for (auto _ : state) {
        const SongDecodeReport report = decodeSong(file, *song);
        benchmark::DoNotOptimize(report.outcome);
    }
}
BENCHMARK(BM_DecodeFullSong)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The tracker's own operations, in a scratch directory as the current directory.
class TrackerOnDisk {
  public:
    TrackerOnDisk() {
        tracker_.machine.video().setMode(pc::TextMode::Cols80Rows50);
        tracker_.machine.dos().setCurrentDirectory(tracker_.directory.string());
    }
    TrackerApp& app() { return tracker_.app; }

  private:
    bench::FullSongTracker tracker_{"marvolt_song_bench"};
};

void BM_SaveSongFullSong(benchmark::State& state) {
    TrackerOnDisk rig;
    for (auto _ : state) saveSong(rig.app(), "FULL.MVT");
}
BENCHMARK(BM_SaveSongFullSong)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_LoadSongFullSong(benchmark::State& state) {
    TrackerOnDisk rig;
    saveSong(rig.app(), "FULL.MVT");
    for (auto _ : state) loadSong(rig.app(), "FULL.MVT");
}
BENCHMARK(BM_LoadSongFullSong)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace
