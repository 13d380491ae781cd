// --stems' cost against one render of the mix: the demo song's mix alone, then the mix and all
// its stems on one worker and on every core, to WAV files in a temporary directory. Wall time
// (real time): "x_mix" is the job's time over the mix's (goal: at most 2 on 8 cores).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "mvtplay/export_files.h"
#include "mvtplay/song_length.h"
#include "mvtplay/stem_render.h"

namespace marvolt::mvtplay {
namespace {

std::vector<uint8_t> demoSong() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::ifstream in(exe.parent_path() / "work" / "SONG" / "DEMO.MVT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class StemJob {
  public:
    StemJob() : song_(demoSong()) {
        dir_ = std::filesystem::temp_directory_path() / "marvolt-stems-bench";
        std::filesystem::create_directories(dir_);
        if (!song_.empty()) plan_.totalSamples = measureSong(song_, settings_).samples;
    }
    ~StemJob() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ready() const { return plan_.totalSamples > 0; }

    // Seconds of wall time for the mix and, with `stems`, every group's stem.
    double run(bool stems, unsigned workers) {
        std::vector<StemRender> renders =
            stemRenders(stems ? trackGroupsOfFile(song_) : std::vector<TrackGroup>{}, 0);
        std::string error;
        for (size_t i = 0; i < renders.size(); ++i) {
            ExportRequest request;
            request.path = (dir_ / ("take" + std::to_string(i) + ".wav")).string();
            renders[i].sound = std::move(openExportFiles(request, error)->sound);
        }
        const auto start = std::chrono::steady_clock::now();
        renderAll(song_, settings_, plan_, renders, workers, {});
        for (StemRender& r : renders) finishRender({r.sound.get(), nullptr}, r.samples, error);
        renders_ = renders.size();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    size_t renders() const { return renders_; }

  private:
    std::vector<uint8_t> song_;
    RigSettings settings_;
    RenderPlan plan_;
    std::filesystem::path dir_;
    size_t renders_ = 0;
};

StemJob& job() {
    static StemJob j;
    return j;
}

double mixSeconds() {
    static const double seconds = job().run(false, 1);
    return seconds;
}

void BM_StemsMixAlone(benchmark::State& state) {
    if (!job().ready()) return state.SkipWithError("no demo song beside the program");
    for (auto _ : state) state.SetIterationTime(job().run(false, 1));
}
BENCHMARK(BM_StemsMixAlone)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StemsAll(benchmark::State& state) {
    if (!job().ready()) return state.SkipWithError("no demo song beside the program");
    const auto workers = static_cast<unsigned>(state.range(0));
    const double mix = mixSeconds();
    double seconds = 0;
    for (auto _ : state) state.SetIterationTime(seconds = job().run(true, workers));
    state.counters["renders"] = static_cast<double>(job().renders());
    state.counters["x_mix"] = seconds / mix;
}
BENCHMARK(BM_StemsAll)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(static_cast<int64_t>(std::max(1u, std::thread::hardware_concurrency())));

} // namespace
} // namespace marvolt::mvtplay
