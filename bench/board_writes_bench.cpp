// Register writes per tick that a serial board must carry, against what the line carries in a
// tick (115200 baud, three bytes a write: 77 writes in a 50 Hz tick). For the demo song (when
// the build made it, work/SONG/DEMO.MVT beside this program) and a dense song of notes and
// effects on every row of all 18 Tracks; each as the replay writes them and with the writes
// that leave a register unchanged skipped, as the board link does. Tick 0 holds the chip's
// set-up and the first row; the median, 99th percentile and largest are of the ticks after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "mvtplay/playback_rig.h"
#include "platform/serial/register_change_rule.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt::mvtplay {
namespace {

constexpr double kLineBitsPerSecond = 115200;
constexpr double kBitsPerWrite = 30;          // three bytes of 10 bits
constexpr uint64_t kMostTicks = 50 * 60 * 20; // a song that never ends stops here

std::string demoSongPath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : (exe.parent_path() / "work" / "SONG" / "DEMO.MVT").string();
}

std::vector<uint8_t> demoSong() {
    std::ifstream in(demoSongPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every row of every Track a new note with an effect running: portamento, slides, vibrato,
// retrigger, arpeggio and tremolo spread over the Tracks, in OPL3 mode.
std::vector<uint8_t> denseSong() {
    constexpr uint8_t kEffects[][2] = {{4, 0x03}, {5, 0x02}, {6, 0x02},  {7, 0x04},
                                       {8, 0x44}, {9, 0x03}, {10, 0x37}, {18, 0x48}};
    std::unique_ptr<Song> song = makeNewSong();
    song->settings.initialSpeed = 3;
    song->settings.opl3 = song->settings.stereo = true;
    for (int slot : {1, 2}) {
        Instrument& voice = song->instrument(slot);
        voice.mod20 = static_cast<uint8_t>(slot), voice.car20 = 0x02, voice.mod40 = 0x18;
        voice.mod60 = voice.car60 = 0xF3, voice.mod80 = voice.car80 = 0x35;
        voice.fbConnection = 0x0A;
    }
    for (int p = 0; p < 4; ++p) {
        song->orderList[static_cast<size_t>(p)] = static_cast<uint8_t>(p);
        for (int row = 0; row < kRows; ++row)
            for (int t = 1; t <= kTracks; ++t) {
                const auto& effect = kEffects[static_cast<size_t>(t + row) % std::size(kEffects)];
                song->pattern(p).at(t, row) =
                    Cell{static_cast<uint8_t>(0x31 + 16 * (t % 4) + (row + t + p) % 12),
                         static_cast<uint8_t>(1 + (row + t) % 2),
                         static_cast<uint8_t>((row * 7 + t) % 64), effect[0], effect[1]};
            }
    }
    song->lastOrder = 3;
    return encodeSong(*song);
}

struct TickWrites {
    std::vector<double> all;    // per tick, as the replay writes them
    std::vector<double> needed; // per tick, unchanged writes skipped
    double ticksPerSecond = 50;
};

TickWrites countWrites(const std::vector<uint8_t>& file) {
    RigSettings logged;
    logged.logWrites = true;
    PlaybackRig rig(file, logged);
    rig.start();
    TickWrites counts;
    counts.ticksPerSecond = rig.ticksPerSecond();
    pc::RegisterChanges changes;
    // The writes before the first tick (the chip set-up) count with tick 0.
    bool more = true;
    for (uint64_t n = 0; more && n < kMostTicks; ++n) {
        more = rig.tick();
        double needed = 0;
        const std::vector<pc::OplWrite> log = rig.card()->takeLog();
        for (const pc::OplWrite& w : log) needed += changes.needed(w.bank, w.reg, w.value);
        counts.all.push_back(static_cast<double>(log.size()));
        counts.needed.push_back(needed);
    }
    return counts;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

void report(benchmark::State& state, const std::vector<double>& perTick, double ticksPerSecond) {
    const double capacity = kLineBitsPerSecond / kBitsPerWrite / ticksPerSecond;
    const std::vector<double> later(perTick.begin() + (perTick.empty() ? 0 : 1), perTick.end());
    state.counters["ticks"] = static_cast<double>(perTick.size());
    state.counters["tick0"] = perTick.empty() ? 0 : perTick.front();
    state.counters["median"] = percentile(later, 0.5);
    state.counters["p99"] = percentile(later, 0.99);
    state.counters["largest"] = later.empty() ? 0 : *std::max_element(later.begin(), later.end());
    state.counters["capacity"] = capacity;
    state.counters["ticks_over"] = static_cast<double>(
        std::count_if(later.begin(), later.end(), [&](double n) { return n > capacity; }));
}

void writesPerTick(benchmark::State& state, const std::vector<uint8_t>& file, bool skipUnchanged,
                   const char* label) {
    if (file.empty()) {
        state.SkipWithError("no demo song: build the demo_song target");
        return;
    }
    TickWrites counts;
    for (auto _ : state) counts = countWrites(file);
    report(state, skipUnchanged ? counts.needed : counts.all, counts.ticksPerSecond);
    state.SetLabel(std::string(label) + (skipUnchanged ? ", unchanged skipped" : ", every write"));
}

void BM_DemoSongWritesPerTick(benchmark::State& state) {
    static const std::vector<uint8_t> song = demoSong();
    writesPerTick(state, song, state.range(0) != 0, "demo song");
}
BENCHMARK(BM_DemoSongWritesPerTick)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DenseSongWritesPerTick(benchmark::State& state) {
    static const std::vector<uint8_t> song = denseSong();
    writesPerTick(state, song, state.range(0) != 0, "dense 18-track song");
}
BENCHMARK(BM_DenseSongWritesPerTick)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace marvolt::mvtplay
