// Speed of the recovery copy of a song whose 64 patterns are full (the largest file there is):
// the polling turn that copies the Song under the interrupt lock and hands it to the writer
// (what a key or the tick can wait for), and the whole copy until the writer thread has
// replaced the file on the disk. Target: the whole copy under 5 ms, the turn far below it.
#include <benchmark/benchmark.h>

#include "bench/full_song_tracker.h"
#include "tracker/shell/recovery_file.h"
#include "tracker/shell/tracker_app.h"

namespace {

using namespace marvolt;

constexpr int kRepetitions = 15;

// A tracker with a full, modified song and a song directory in a scratch folder, its clock
// past the pause after a key, so that every turn copies.
class RecoveryRig {
  public:
    RecoveryRig() {
        app_.song.modified = true;
        app_.config.songDirectory = tracker_.directory.string() + "/";
        app_.recovery.startLooked = true;
        tracker_.machine.advanceTicks(200);
    }
    ~RecoveryRig() { app_.recovery.writer.finish(); } // before the directory goes
    RecoveryRig(const RecoveryRig&) = delete;
    RecoveryRig& operator=(const RecoveryRig&) = delete;

    // One polling turn with a copy due.
    void copyingTurn() {
        app_.recovery.timing.keyTaken(0);
        keepRecoveryFile(app_);
    }
    void waitForTheWriter() { app_.recovery.writer.finish(); }

  private:
    bench::FullSongTracker tracker_{"marvolt_recovery_bench"};
    TrackerApp& app_ = tracker_.app;
};

void BM_RecoveryTurnFullSong(benchmark::State& state) {
    RecoveryRig rig;
    for (auto _ : state) {
        rig.copyingTurn();
        state.PauseTiming();
        rig.waitForTheWriter();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecoveryTurnFullSong)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_RecoveryWriteFullSong(benchmark::State& state) {
    RecoveryRig rig;
    for (auto _ : state) {
        rig.copyingTurn();
        rig.waitForTheWriter();
    }
}
BENCHMARK(BM_RecoveryWriteFullSong)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

} // namespace
