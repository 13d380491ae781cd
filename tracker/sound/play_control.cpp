// Play control. Every change of the replay fields happens with the tick held off, and `playing`
// is set last, so that the tick never sees a half-set start.
#include "tracker/sound/play_control.h"

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/effect_tables.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {
constexpr int kPlayingStatusRow = 13;
constexpr uint8_t kNoInstrumentYet = 99; // the first Cell naming another slot uploads it
constexpr uint8_t kFastestRelease = 0x0F;

bool isPatternNumber(uint8_t entry) {
    return entry < kPatterns;
}

void clearPlayingStatus() {
    if (textScreen().statusEnabled) fillRow(kPlayingStatusRow, 1, 1);
}

TrackState playStartState(uint8_t outputBits, uint8_t triggered) {
    return TrackState{
        .waveTable = waveformTable(Waveform::Sine),
        .mod20 = 0,
        .car20 = 0,
        .mod40 = 0,
        .car40 = 0,
        .mod60 = 0,
        .car60 = 0,
        .mod80 = 0,
        .car80 = 0,
        .modE0 = 0,
        .carE0 = 0,
        .instrument = kNoInstrumentYet,
        .fbConnection = 1,
        .outputBits = outputBits,
        .effect = 0,
        .param = 0,
        .note = 1,
        .fnum = 0,
        .pendingNote = 1,
        .portaTarget = 0,
        .portaNote = 0,
        .portaUp = 0,
        .wavePos = 0,
        .volume = 0,
        .effectActive = 0,
        .keyOn = 0,
        .zeroParam = 0,
        .tickCount = 0,
        .triggered = triggered,
        .lastMod40 = 0,
        .lastCar40 = 0,
    };
}

void resetTrackStatesLocked(Tracker& tr) {
    for (int t = 1; t <= kTracks; ++t) {
        TrackState& ts = tr.replay.tracks[static_cast<size_t>(t)];
        ts = playStartState(ts.outputBits, ts.triggered);
    }
}

// Before every play start: instrument 99, the play-start values, the stereo positions.
void prepareTracks(Tracker& tr) {
    for (int t = 1; t <= kTracks; ++t)
        tr.replay.tracks[static_cast<size_t>(t)].instrument = kNoInstrumentYet;
    resetTrackStatesLocked(tr);
    for (int t = 1; t <= kTracks; ++t)
        tr.replay.tracks[static_cast<size_t>(t)].outputBits = positionBitsOf(tr.song, t);
}

void rewind(ReplayState& r) {
    r.cellIndex = 1;
    r.playRow = 0;
}

// Starts the song at order entry `order` when it holds a pattern; false leaves it stopped.
bool startSongAt(Tracker& tr, uint8_t order) {
    const uint8_t entry = tr.song.orderList[order];
    if (!isPatternNumber(entry)) return false;
    ReplayState& r = tr.replay;
    r.speed = tr.song.settings.initialSpeed;
    r.pattern = tr.song.patterns[entry].get();
    r.playOrder = order;
    r.followOrder = true;
    r.playing = true;
    return true;
}

bool hasChannel(const TrackSetup& setup) {
    return setup.channel >= 1 && setup.channel <= kOplChannels;
}

template <typename Write> void forEachChannel(Write write) {
    Tracker& tr = tracker();
    for (int t = 1; t <= kTracks; ++t) {
        const TrackSetup& setup = tr.song.tracks[static_cast<size_t>(t)];
        if (hasChannel(setup)) write(tr.replay.tracks[static_cast<size_t>(t)], setup.channel);
    }
}
} // namespace

void resetTrackStates() {
    pc::InterruptsOff lock;
    resetTrackStatesLocked(tracker());
}

void playSong() {
    clearPlayingStatus();
    pc::InterruptsOff lock;
    Tracker& tr = tracker();
    ReplayState& r = tr.replay;
    if (!r.playing) {
        prepareTracks(tr);
        rewind(r);
        r.playOrder = 0;
    }
    const uint8_t entry = tr.song.orderList[r.playOrder];
    if (!isPatternNumber(entry)) return; // an empty song does not play; the screen stays
    if (!r.playing) {
        r.speed = tr.song.settings.initialSpeed;
        r.pattern = tr.song.patterns[entry].get();
        r.followOrder = true;
    }
    r.playing = true;
    tr.screenId = kScreenPlayer;
}

void restartSong() {
    clearPlayingStatus();
    stopPlay();
    pc::InterruptsOff lock;
    Tracker& tr = tracker();
    prepareTracks(tr);
    tr.replay.playOrder = 0;
    rewind(tr.replay);
    startSongAt(tr, 0);
}

void playFromOrder() {
    clearPlayingStatus();
    stopPlay();
    pc::InterruptsOff lock;
    Tracker& tr = tracker();
    prepareTracks(tr);
    rewind(tr.replay);
    startSongAt(tr, tr.orderIndex); // otherwise stopped, playOrder as it was
}

void playPattern() {
    clearPlayingStatus();
    stopPlay();
    pc::InterruptsOff lock;
    Tracker& tr = tracker();
    if (tr.currentPattern >= kPatterns) return;
    ReplayState& r = tr.replay;
    r.speed = tr.song.settings.initialSpeed;
    rewind(r);
    prepareTracks(tr);
    r.pattern = tr.song.patterns[tr.currentPattern].get();
    r.followOrder = false; // playOrder stays: a break or jump leaves the loop from there
    r.playing = true;
}

void stopPlay() {
    clearPlayingStatus();
    {
        pc::InterruptsOff lock;
        tracker().replay.playing = false; // before the key-offs: no row or effect follows them
    }
    // With the replay stopped the tick no longer touches the TrackStates read below.
    forEachChannel([](const TrackState& ts, int ch) {
        writeReg(0xB0, static_cast<uint8_t>(blockBitsOf(ts.note) | ((ts.fnum & 0x300) >> 8)), ch);
    });
    forEachChannel([](const TrackState& ts, int ch) {
        writeReg(0x80, static_cast<uint8_t>(ts.mod80 | kFastestRelease), ch);
        writeReg(0x83, static_cast<uint8_t>(ts.car80 | kFastestRelease), ch);
    });
    forEachChannel([](const TrackState& ts, int ch) {
        writeReg(0x80, ts.mod80, ch);
        writeReg(0x83, ts.car80, ch);
    });
}

} // namespace marvolt
