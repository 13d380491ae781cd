// One turn of the player screen with all 18 tracks struck on a beat, in each view: building the
// turn and writing it into text memory, and the real screen's turn on a tracker with its copy of
// the replay state under the interrupt lock. At speed 1 a row comes every tick (20 ms); the turn
// has to stay far below that so that the screen keeps up without holding the tick off.
#include <benchmark/benchmark.h>

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/screens/player_pass.h"
#include "tracker/screens/player_screen.h"
#include "tracker/shell/tracker_app.h"

namespace {

using namespace marvolt;

void fillSong(Song& song) {
    for (auto& p : song.patterns) p = std::make_unique<Pattern>();
    for (int row = 0; row < kRows; ++row)
        for (int t = 1; t <= kTracks; ++t)
            song.pattern(0).at(t, row) = {static_cast<uint8_t>(0x31 + row % 12), 1,
                                          static_cast<uint8_t>(row), static_cast<uint8_t>(row % 22),
                                          0x5A};
    for (int v = 1; v <= kVoices; ++v) song.settings.voiceFourOp[static_cast<size_t>(v)] = v <= 6;
}

void strikeAll(ReplayState& replay, const Song& song) {
    replay.pattern = song.patterns[0].get();
    replay.playRow = 20;
    replay.beatFlag = true;
    for (int t = 1; t <= kTracks; ++t) {
        TrackState& ts = replay.tracks[static_cast<size_t>(t)];
        ts.keyOn = ts.triggered = 1;
        ts.outputBits = 0x30;
        ts.note = static_cast<uint16_t>(0x21 + t % 12 + 16 * (t % 5));
        ts.effect = static_cast<uint8_t>(t);
        ts.instrument = static_cast<uint8_t>(t);
        replay.vuA[static_cast<size_t>(t)] = 10;
        replay.vuB[static_cast<size_t>(t)] = 7;
    }
}

void BM_PlayerPass(benchmark::State& state) {
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    TextScreen screen(machine);
    Song song;
    fillSong(song);
    ReplayState replay;
    strikeAll(replay, song);
    PlayerScreenState screenState;
    const auto view = static_cast<uint8_t>(state.range(0));
    for (auto _ : state) {
        const PlayerPass pass = playerPass(replay, song, view, screenState);
        for (const TextSpan& s : pass.spans) screen.writeAt(s.col, s.row, s.text, s.fg, s.bg);
        for (const ScreenCell& c : pass.cells) screen.putCell(c.col, c.row, c.ch, attr(c.fg, c.bg));
        benchmark::DoNotOptimize(pass.spans.data());
    }
}
BENCHMARK(BM_PlayerPass)
    ->Arg(kNotedotsView)
    ->Arg(kValuesView)
    ->Arg(kTrack18View)
    ->Unit(benchmark::kMicrosecond);

// The screen's own turn, lock, copy and hand-back included; every track struck on a beat.
void BM_PlayerScreenTurn(benchmark::State& state) {
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    TrackerApp app(machine);
    fillSong(app.song);
    app.song.orderList[0] = 0;
    app.playerView = static_cast<uint8_t>(state.range(0));
    PlayerScreen screen(app);
    screen.draw();
    for (auto _ : state) {
        strikeAll(app.replay.state, app.song);
        screen.onIdle();
    }
}
BENCHMARK(BM_PlayerScreenTurn)
    ->Arg(kNotedotsView)
    ->Arg(kValuesView)
    ->Arg(kTrack18View)
    ->Unit(benchmark::kMicrosecond);

// What the turn does with the tick held off: the copy of the replay state.
void BM_ReplayStateCopy(benchmark::State& state) {
    ReplayState replay;
    for (auto _ : state) {
        ReplayState copy = replay;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ReplayStateCopy);

} // namespace
