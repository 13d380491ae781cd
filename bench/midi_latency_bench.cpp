// From a note played to its onset in the sound, as a user hears it: a MIDI note-on sent through
// a JACK server (the dummy backend, paced by the clock) into the built tracker's "Marvolt" port,
// and a piano key typed into its standard input, each with the cursor on the note field. The
// sound is the stream SDL's disk audio driver writes to a file: it is paced by the wall clock
// and written through a stdio buffer, so each note is sent right after the file has grown (the
// buffer has just been flushed, the file's end is the stream's now) and its onset is the first
// loud frame after that end. The stream's own pace, measured from its growth, turns frames into
// time. Median of 20, at the default audio buffer and with MARVOLT_AUDIO_FRAMES=128.
//   build/marvolt_bench --benchmark_filter=NoteOnset
// Targets: a MIDI note at most 20 ms at the default buffer and 6 ms at 128 frames.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/opl/opl_card.h"
#include "tests/support/jack_server.h"
#include "tests/support/midi_test_client.h"
#include "tests/support/program_job.h"
#include "tests/support/temp_dir.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSamples = 20;
constexpr double kBytesPerFrame = 4; // 16-bit stereo
constexpr int16_t kLoud = 300;       // an onset; the resting card writes exact zeros
constexpr double kQuietBeforeNoteS = 0.1;
constexpr int kMiddleC = 60;

// Instrument 1 sounds at once and dies away by itself soon after (no sustain, fastest release),
// so that every note starts from silence, typed or held.
std::vector<uint8_t> benchSong() {
    std::unique_ptr<Song> song = makeNewSong();
    Instrument& voice = song->instrument(1);
    voice.mod20 = 0x01, voice.car20 = 0x01, voice.mod40 = 0x18, voice.car40 = 0x00;
    voice.mod60 = voice.car60 = 0xF8, voice.mod80 = voice.car80 = 0x2F;
    voice.fbConnection = 0x0A;
    return encodeSong(*song);
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The file SDL's disk driver writes, read as it grows.
class DiskStream {
  public:
    explicit DiskStream(std::string path) : path_(std::move(path)) {}

    size_t size() const {
        struct stat s {};
        return ::stat(path_.c_str(), &s) == 0 ? static_cast<size_t>(s.st_size) : 0;
    }
    // Waits for the file to grow and returns its new end, noting the pace it grows at.
    std::optional<size_t> nextFlush(Clock::time_point limit) {
        const size_t before = size();
        for (;;) {
            const size_t now = size();
            if (now > before) {
                notePace(now);
                return now;
            }
            if (Clock::now() > limit) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    // The first loud frame at or after `from`, waiting for the file to reach it.
    std::optional<size_t> onsetAfter(size_t from, Clock::time_point limit) const {
        for (size_t at = from;;) {
            const std::vector<int16_t> samples = read(at, size());
            for (size_t i = 0; i < samples.size(); ++i)
                if (std::abs(samples[i]) > kLoud) return at + (i / 2) * size_t(kBytesPerFrame);
            at += samples.size() / 2 * size_t(kBytesPerFrame);
            if (Clock::now() > limit) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Waits until the last `quietS` seconds of the stream, all after `after`, are quiet.
    bool quietAfter(size_t after, Clock::time_point limit) const {
        const size_t span = size_t(kQuietBeforeNoteS * pc::OplCard::kSampleRate) * 4;
        for (;;) {
            const size_t end = size();
            if (end >= after + span) {
                const std::vector<int16_t> tail = read(end - span, end);
                if (std::none_of(tail.begin(), tail.end(),
                                 [](int16_t s) { return std::abs(s) > kLoud; }))
                    return true;
            }
            if (Clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Watches the stream grow for a second, so that its pace is known from the first note on.
    bool measurePace(Clock::time_point limit) {
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(1))
            if (!nextFlush(limit)) return false;
        return true;
    }
    // Bytes of stream per second of wall clock, as measured since the first flush seen.
    double bytesPerSecond() const {
        const double wall = seconds(lastFlush_ - firstFlush_);
        return wall > 0.5 ? double(lastSize_ - firstSize_) / wall
                          : pc::OplCard::kSampleRate * kBytesPerFrame;
    }

  private:
    void notePace(size_t now) {
        const Clock::time_point t = Clock::now();
        if (firstSize_ == 0) firstFlush_ = t, firstSize_ = now;
        lastFlush_ = t, lastSize_ = now;
    }
    std::vector<int16_t> read(size_t from, size_t to) const {
        from -= from % size_t(kBytesPerFrame);
        to -= to % size_t(kBytesPerFrame);
        if (to <= from) return {};
        std::vector<int16_t> samples((to - from) / sizeof(int16_t));
        std::ifstream in(path_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(to - from));
        samples.resize(static_cast<size_t>(in.gcount()) / sizeof(int16_t));
        return samples;
    }

    std::string path_;
    Clock::time_point firstFlush_, lastFlush_;
    size_t firstSize_ = 0, lastSize_ = 0;
};

enum class Played { Midi, Typed };

// One tracker, a JACK server for it, and the stream it writes.
class LatencyRig {
  public:
    LatencyRig(Played how, const std::string& audioFrames, std::string& problem) {
        const fs::path work = fs::read_symlink("/proc/self/exe").parent_path() / "work";
        for (const char* file : {"MARVOL.GLY", "MARVOL.PAL"})
            fs::copy_file(work / file, dir_.file(file));
        fs::create_directory(dir_.file("SONG"));
        const std::vector<uint8_t> song = benchSong();
        dir_.write("SONG/BENCH.MVT", std::string(song.begin(), song.end()));
        if (!jack_.ready()) {
            problem = "jackd did not answer: " + jack_.log();
            return;
        }
        testing::JobOptions options{.environment = {"MARVOLT_DISPLAY=none", "SDL_AUDIODRIVER=disk",
                                                    "SDL_DISKAUDIOFILE=" + dir_.file("sound.raw"),
                                                    "MARVOLT_MIDI_API=jack"}};
        if (!audioFrames.empty())
            options.environment.push_back("MARVOLT_AUDIO_FRAMES=" + audioFrames);
        const fs::path tracker = work.parent_path() / "marvolt";
        tracker_ = std::make_unique<testing::ProgramJob>(
            dir_.path(), std::vector<std::string>{tracker.string()}, options);
        // Ctrl+R and Enter: the song folder's only song, with its instrument 1.
        tracker_->type("\x12\r");
        if (!tracker_->inputTaken()) {
            problem = "the tracker read no keys: " + tracker_->err();
            return;
        }
        if (how == Played::Midi && !keyboard_.connect("Marvolt")) {
            problem = keyboard_.problem();
            return;
        }
        if (!stream_.measurePace(Clock::now() + testing::kPatience))
            problem = "the tracker wrote no sound: " + tracker_->err();
    }
    ~LatencyRig() {
        if (tracker_) tracker_->signal(SIGTERM), tracker_->waitExit();
    }

    // Seconds from the note to its onset; nullopt when the stream never showed it.
    std::optional<double> onset(Played how) {
        const Clock::time_point limit = Clock::now() + testing::kPatience;
        if (!stream_.quietAfter(lastOnset_, limit)) return std::nullopt;
        const std::optional<size_t> now = stream_.nextFlush(limit);
        if (!now) return std::nullopt;
        if (how == Played::Midi)
            keyboard_.noteOn(kMiddleC, 127);
        else
            tracker_->type("q");
        const std::optional<size_t> heard = stream_.onsetAfter(*now, limit);
        if (how == Played::Midi) keyboard_.noteOff(kMiddleC);
        if (!heard) return std::nullopt;
        lastOnset_ = *heard;
        return double(*heard - *now) / stream_.bytesPerSecond();
    }

  private:
    testing::TempDir dir_;
    testing::JackServer jack_{testing::JackServer::kLowLatencyPeriodFrames};
    std::unique_ptr<testing::ProgramJob> tracker_;
    testing::MidiTestClient keyboard_;
    DiskStream stream_{dir_.file("sound.raw")};
    size_t lastOnset_ = 0;
};

void BM_NoteOnset(benchmark::State& state, Played how, const std::string& audioFrames,
                  double targetMs) {
    if (!testing::JackServer::installed()) {
        state.SkipWithError(testing::JackServer::kNotInstalled);
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        std::string problem;
        LatencyRig rig(how, audioFrames, problem);
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        for (int i = 0; i < kSamples; ++i) {
            const std::optional<double> s = rig.onset(how);
            if (!s) {
                state.SkipWithError("a note was never heard in the stream");
                return;
            }
            ms.push_back(*s * 1000);
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["min_ms"] = ms.front();
    state.counters["max_ms"] = ms.back();
    if (targetMs > 0) state.counters["target_ms"] = targetMs;
}

BENCHMARK_CAPTURE(BM_NoteOnset, midi_default_buffer, Played::Midi, "", 20.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoteOnset, midi_128_frames, Played::Midi, "128", 6.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoteOnset, typed_default_buffer, Played::Typed, "", 0.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NoteOnset, typed_128_frames, Played::Typed, "128", 0.0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace marvolt
