// mvtplay's render speed as a multiple of real time ("x_realtime": seconds of song per second
// of CPU): to WAV with the emulated card, to DRO (register stream only), the --info measure, and
// the bare Nuked core playing the same register stream for comparison (the WAV render should
// come within a few per cent of it: everything but the chip is cheap). The song is the
// demo song when the build made it (work/SONG/DEMO.MVT beside this program), else a busy
// synthetic one: 18 tracks, a note every other row, vibrato on every third track.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "mvtplay/playback_rig.h"
#include "mvtplay/renderer.h"
#include "mvtplay/song_length.h"
#include "platform/export/dro_writer.h"
#include "platform/export/wav_writer.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

extern "C" {
#include <adplug/nukedopl.h>
}

namespace marvolt::mvtplay {
namespace {

constexpr uint8_t kVibrato = 8;

std::vector<uint8_t> syntheticSong() {
    std::unique_ptr<Song> song = makeNewSong();
    song->settings.initialSpeed = 6;
    song->settings.opl3 = song->settings.stereo = true;
    Instrument& voice = song->instrument(1);
    voice.mod20 = 0x01, voice.car20 = 0x02, voice.mod40 = 0x18, voice.car40 = 0x00;
    voice.mod60 = 0xF3, voice.car60 = 0xF3, voice.mod80 = 0x35, voice.car80 = 0x35,
    voice.fbConnection = 0x0A;
    for (int p = 0; p < 4; ++p) {
        song->orderList[static_cast<size_t>(p)] = static_cast<uint8_t>(p);
        for (int row = 0; row < kRows; row += 2)
            for (int t = 1; t <= kTracks; ++t)
                song->pattern(p).at(t, row) =
                    Cell{static_cast<uint8_t>(0x31 + 16 * (t % 4) + (row + t + p) % 12), 1,
                         static_cast<uint8_t>(t % 8),
                         static_cast<uint8_t>(t % 3 == 0 ? kVibrato : 0), 0x44};
    }
    song->lastOrder = 3;
    return encodeSong(*song);
}

std::string demoSongPath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string{} : (exe.parent_path() / "work" / "SONG" / "DEMO.MVT").string();
}

const std::vector<uint8_t>& benchSong(bool& isDemo) {
    static const std::vector<uint8_t> demo = [] {
        std::ifstream in(demoSongPath(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    }();
    static const std::vector<uint8_t> synthetic = syntheticSong();
    isDemo = !demo.empty();
    return isDemo ? demo : synthetic;
}

void report(benchmark::State& state, double songSeconds, bool isDemo) {
    state.SetLabel(isDemo ? "demo song" : "synthetic song");
    state.counters["song_s"] = songSeconds;
    state.counters["x_realtime"] = benchmark::Counter(
        songSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

std::string scratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name)).string();
}

void BM_RenderSongToWav(benchmark::State& state) {
    bool isDemo = false;
    const std::vector<uint8_t>& song = benchSong(isDemo);
    const SongLength length = measureSong(song, {});
    const std::string path = scratchFile("-bench.wav");
    for (auto _ : state) {
        PlaybackRig rig(song, {});
        rig.start();
        std::string error;
        auto wav = pc::WavWriter::create(path, pc::OplCard::kSampleRate, error);
        if (!wav || renderSong(rig, {length.samples, 0}, {wav.get(), nullptr}, {}, error) !=
                        RenderOutcome::Done)
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
    report(state, length.seconds(), isDemo);
}
BENCHMARK(BM_RenderSongToWav)->Unit(benchmark::kMillisecond);

void BM_RenderSongToDro(benchmark::State& state) {
    bool isDemo = false;
    const std::vector<uint8_t>& song = benchSong(isDemo);
    const SongLength length = measureSong(song, {});
    const std::string path = scratchFile("-bench.dro");
    RigSettings logged;
    logged.logWrites = true;
    for (auto _ : state) {
        PlaybackRig rig(song, logged);
        rig.start();
        std::string error;
        auto dro = pc::DroWriter::create(path, pc::OplChipType::Opl3, error);
        if (!dro || renderSong(rig, {length.samples, 0}, {nullptr, dro.get()}, {}, error) !=
                        RenderOutcome::Done)
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(path);
    report(state, length.seconds(), isDemo);
}
BENCHMARK(BM_RenderSongToDro)->Unit(benchmark::kMillisecond);

void BM_MeasureSongLength(benchmark::State& state) {
    bool isDemo = false;
    const std::vector<uint8_t>& song = benchSong(isDemo);
    SongLength length;
    for (auto _ : state) benchmark::DoNotOptimize(length = measureSong(song, {}));
    report(state, length.seconds(), isDemo);
}
BENCHMARK(BM_MeasureSongLength)->Unit(benchmark::kMillisecond);

// The song's own register stream, as a render logs it.
class WriteCollector : public pc::RegisterExporter {
  public:
    void addWrites(std::span<const pc::OplWrite> writes) override {
        writes_.insert(writes_.end(), writes.begin(), writes.end());
    }
    bool finish(uint64_t, std::string&) override { return true; }
    std::vector<pc::OplWrite> writes_;
};

// The floor under any render: the bare core fed the same writes at the same samples, generating
// as many samples as the song has, with nothing around it.
void BM_BareNukedSameSong(benchmark::State& state) {
    bool isDemo = false;
    const std::vector<uint8_t>& song = benchSong(isDemo);
    const SongLength length = measureSong(song, {});
    WriteCollector stream;
    {
        RigSettings logged;
        logged.logWrites = true;
        PlaybackRig rig(song, logged);
        rig.start();
        std::string error;
        renderSong(rig, {length.samples, 0}, {nullptr, &stream}, {}, error);
    }
    auto chip = std::make_unique<opl3_chip>();
    int16_t frame[2] = {0, 0};
    for (auto _ : state) {
        OPL3_Reset(chip.get(), pc::OplCard::kSampleRate);
        size_t next = 0;
        for (uint64_t i = 0; i < length.samples; ++i) {
            for (; next < stream.writes_.size() && stream.writes_[next].sample <= i; ++next) {
                const pc::OplWrite& w = stream.writes_[next];
                OPL3_WriteRegBuffered(
                    chip.get(), static_cast<uint16_t>(w.bank ? 0x100 | w.reg : w.reg), w.value);
            }
            OPL3_Generate(chip.get(), frame);
        }
        benchmark::DoNotOptimize(frame);
    }
    report(state, length.seconds(), isDemo);
}
BENCHMARK(BM_BareNukedSameSong)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace marvolt::mvtplay
