// The pattern editor's drawing and keys, and the song browser's directory scan: a full
// drawPattern, one cursor move through the editor's key handling, and the scan of a directory
// of 1000 songs; in the window, a key from the window system to the frame that shows it; and
// the audio callback's longest turn while keys are typed over a playing song. Medians of
// repeated runs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "common/textui/key.h"
#include "platform/audio/sound_clock.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "platform/window/sdl_window.h"
#include "tracker/screens/pattern_editor_screen.h"
#include "tracker/screens/pattern_view.h"
#include "tracker/screens/song_list.h"
#include "tracker/shell/tracker_app.h"
#include "tracker/shell/tracker_main.h"

namespace {

using namespace marvolt;
using namespace pc::keys;

constexpr int kRepetitions = 15;

// Every Cell of Patterns 0 and 1 filled, each Pattern differently, so that every redraw of
// the other one changes every cell it writes.
void fillTwoPatterns(Song& song) {
    for (int p = 0; p < 2; ++p)
        for (int row = 0; row < kRows; ++row)
            for (int t = 1; t <= kTracks; ++t)
                song.pattern(p).at(t, row) =
                    Cell{static_cast<uint8_t>(0x21 + (row + p) % 12),
                         static_cast<uint8_t>(1 + t + p), static_cast<uint8_t>((row + p) % 64),
                         static_cast<uint8_t>(1 + (t + row) % 21), static_cast<uint8_t>(p + row)};
}

struct EditorRig {
    EditorRig() : app(machine) {
        machine.video().setMode(pc::TextMode::Cols80Rows50);
        allocatePatterns(app);
        fillTwoPatterns(app.song);
        app.patternEditor.markTrack = 2; // a marked area and bars, as a user sees them
    }
    pc::Machine machine;
    TrackerApp app;
};

void BM_DrawPatternFull(benchmark::State& state) {
    EditorRig rig;
    uint8_t pattern = 0;
    for (auto _ : state) {
        rig.app.editor.currentPattern = pattern;
        drawPattern(rig.app.screen, rig.app.song, rig.app.editor, rig.app.patternEditor);
        pattern ^= 1;
    }
    benchmark::DoNotOptimize(rig.machine.text().generation());
}
BENCHMARK(BM_DrawPatternFull)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// Right, then Left: the key decoded and applied, the panel refreshed, two cells recoloured.
void BM_CursorMove(benchmark::State& state) {
    EditorRig rig;
    PatternEditorScreen screen(rig.app);
    screen.draw();
    const Key keys[] = {kRight, kLeft};
    int i = 0;
    for (auto _ : state) {
        screen.onKey(keys[i]);
        i ^= 1;
    }
    benchmark::DoNotOptimize(rig.machine.text().generation());
}
BENCHMARK(BM_CursorMove)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// SDL's key event, the frontend's pump into the BIOS buffer, the editor's key and the frame
// with the two recoloured cells presented.
void BM_KeyToPresentedFrame(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<pc::SdlWindowFrontend> window = pc::SdlWindowFrontend::open(error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    EditorRig rig;
    rig.machine.setFrontend(window.get());
    PatternEditorScreen screen(rig.app);
    screen.draw();
    window->presentNow(rig.machine);
    const SDL_Keycode keys[] = {SDLK_RIGHT, SDLK_LEFT};
    int i = 0;
    for (auto _ : state) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = keys[i];
        SDL_PushEvent(&event);
        const std::optional<Key> key = pollKey(rig.machine);
        if (!key) {
            state.SkipWithError("the key did not arrive");
            break;
        }
        screen.onKey(*key);
        window->presentChanges(rig.machine);
        i ^= 1;
    }
    rig.machine.setFrontend(nullptr);
}
BENCHMARK(BM_KeyToPresentedFrame)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A song plays (every Track a note on every row) while the editor takes 50 keys a second,
// notes with their preview included. The audio callback's thread renders 512 frames each time
// the device would ask for them; its longest turn must stay far below the 10.3 ms a buffer
// lasts, or the device runs dry.
void BM_AudioCallbackWhileTyping(benchmark::State& state) {
    constexpr size_t kFrames = 512;
    const auto period = std::chrono::microseconds(kFrames * 1000000 / pc::OplCard::kSampleRate);
    for (auto _ : state) {
        EditorRig rig;
        pc::OplCard card(rig.machine, pc::OplChipType::Opl3);
        for (int slot = 1; slot <= 20; ++slot) {
            Instrument& in = rig.app.song.instrument(slot);
            in.mod60 = in.car60 = 0xF3;
            in.mod80 = in.car80 = 0x35;
            in.mod20 = in.car20 = 0x01;
        }
        for (int p = 0; p < 2; ++p)
            for (Cell& c : rig.app.song.pattern(p).cells) c.effect = 0; // no jumps, no stops
        rig.app.song.orderList[0] = 0;
        rig.app.song.orderList[1] = 1;
        rig.app.song.lastOrder = 1;
        rig.machine.setClockSource(pc::ClockSource::Audio);
        rig.app.replay.installTimer();
        rig.app.replay.initChip();
        (void)rig.app.replay.playSong();
        PatternEditorScreen screen(rig.app);
        screen.draw();

        pc::SoundClock clock(rig.machine, card);
        std::atomic<bool> typing{true};
        std::chrono::nanoseconds longest{0};
        std::thread audio([&] {
            std::vector<int16_t> buffer(kFrames * 2);
            auto next = std::chrono::steady_clock::now();
            while (typing) {
                const auto start = std::chrono::steady_clock::now();
                clock.render(buffer.data(), kFrames);
                longest = std::max(longest, std::chrono::steady_clock::now() - start);
                next += period;
                std::this_thread::sleep_until(next);
            }
        });
        const Key keys[] = {
            Key::character('q'), Key::character('w'), kUp, Key::character('e'), kRight, kLeft};
        for (int i = 0; i < 100; ++i) { // two seconds of typing
            screen.onKey(keys[i % 6]);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        typing = false;
        audio.join();
        rig.app.replay.removeTimer();
        if (!rig.app.replay.isPlaying() ||
            rig.app.replay.state.playOrder + rig.app.replay.state.playRow == 0)
            state.SkipWithError("the song did not play");
        state.SetIterationTime(std::chrono::duration<double>(longest).count());
        state.counters["buffer_ms"] = std::chrono::duration<double, std::milli>(period).count();
    }
}
BENCHMARK(BM_AudioCallbackWhileTyping)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_SongBrowserScan1000(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("marvolt-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (int i = 0; i < 1000; ++i)
        std::ofstream(dir / ("SONG" + std::to_string(1000 + i) + ".MVT")) << "x";
    pc::Machine machine;
    const std::string songDirectory = dir.string() + "/";
    for (auto _ : state) {
        SongScan scan = scanSongDirectory(machine.dos(), machine.heap(), songDirectory);
        if (scan.list.size() != 1000) state.SkipWithError("not every song was listed");
        benchmark::DoNotOptimize(scan.list.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SongBrowserScan1000)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
