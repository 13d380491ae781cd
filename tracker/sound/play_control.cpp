// Play control. Every change of the replay fields happens with the tick held off, and `playing`
// is set last, so that the tick never sees a half-set start.
#include "tracker/sound/replay.h"

#include "platform/machine.h"
#include "tracker/sound/effect_tables.h"
#include "tracker/sound/opl_driver.h"
#include "tracker/sound/replay_math.h"

namespace marvolt {

namespace {
constexpr uint8_t kNoInstrumentYet = 99; // the first Cell naming another slot uploads it

// An 80h image with the release at its fastest.
uint8_t withFastestRelease(uint8_t image) {
    return opl::kRelease.set(image, opl::kRelease.largest());
}

bool isPatternNumber(uint8_t entry) {
    return entry < kPatterns;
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

void resetTrackStatesLocked(ReplayState& r) {
    for (int t = 1; t <= kTracks; ++t) {
        TrackState& ts = r.tracks[static_cast<size_t>(t)];
        ts = playStartState(ts.outputBits, ts.triggered);
    }
}

// Before every play start: instrument 99, the play-start values, the stereo positions.
void prepareTracks(ReplayState& r, const Song& song) {
    for (int t = 1; t <= kTracks; ++t)
        r.tracks[static_cast<size_t>(t)].instrument = kNoInstrumentYet;
    resetTrackStatesLocked(r);
    for (int t = 1; t <= kTracks; ++t)
        r.tracks[static_cast<size_t>(t)].outputBits = positionBitsOf(song, t);
}

void rewind(ReplayState& r) {
    r.cellIndex = 1;
    r.playRow = 0;
}

// Starts the song at order entry `order` when it holds a pattern; false leaves it stopped.
bool startSongAt(ReplayState& r, Song& song, uint8_t order) {
    const uint8_t entry = song.orderList[order];
    if (!isPatternNumber(entry)) return false;
    r.speed = song.settings.initialSpeed;
    r.pattern = song.patterns[entry].get();
    r.playOrder = order;
    r.followOrder = true;
    r.playing = true;
    return true;
}

bool hasChannel(const TrackSetup& setup) {
    return setup.channel >= 1 && setup.channel <= kOplChannels;
}

template <typename Write> void forEachChannel(const Replay& replay, Write write) {
    for (int t = 1; t <= kTracks; ++t) {
        const TrackSetup& setup = replay.song().tracks[static_cast<size_t>(t)];
        if (hasChannel(setup)) write(replay.state.tracks[static_cast<size_t>(t)], setup.channel);
    }
}
} // namespace

void Replay::resetTrackStates() {
    pc::InterruptsOff lock(machine_);
    resetTrackStatesLocked(state);
}

bool Replay::isPlaying() const {
    pc::InterruptsOff lock(machine_);
    return state.playing;
}

PlayOutcome Replay::playSong() {
    pc::InterruptsOff lock(machine_);
    ReplayState& r = state;
    if (!r.playing) {
        prepareTracks(r, song_);
        rewind(r);
        r.playOrder = 0;
    }
    const uint8_t entry = song_.orderList[r.playOrder];
    if (!isPatternNumber(entry)) return {}; // an empty song does not play; the screen stays
    if (!r.playing) {
        r.speed = song_.settings.initialSpeed;
        r.pattern = song_.patterns[entry].get();
        r.followOrder = true;
    }
    r.playing = true;
    return {.showPlayer = true};
}

PlayOutcome Replay::restartSong() {
    stopPlay();
    pc::InterruptsOff lock(machine_);
    prepareTracks(state, song_);
    state.playOrder = 0;
    rewind(state);
    startSongAt(state, song_, 0);
    return {};
}

PlayOutcome Replay::playFromOrder(uint8_t order) {
    stopPlay();
    pc::InterruptsOff lock(machine_);
    prepareTracks(state, song_);
    rewind(state);
    startSongAt(state, song_, order); // otherwise stopped, playOrder as it was
    return {};
}

PlayOutcome Replay::playPattern(uint8_t pattern) {
    stopPlay();
    pc::InterruptsOff lock(machine_);
    if (pattern >= kPatterns) return {};
    ReplayState& r = state;
    r.speed = song_.settings.initialSpeed;
    rewind(r);
    prepareTracks(r, song_);
    r.pattern = song_.patterns[pattern].get();
    r.followOrder = false; // playOrder stays: a break or jump leaves the loop from there
    r.playing = true;
    return {};
}

PlayOutcome Replay::stopPlay() {
    {
        pc::InterruptsOff lock(machine_);
        state.playing = false; // before the key-offs: no row or effect follows them
    }
    // With the replay stopped the tick no longer touches the TrackStates read below.
    forEachChannel(*this, [&](const TrackState& ts, int ch) {
        writeReg(opl::kKeyOnBlock, blockByte(ts.note, ts.fnum, false), ch);
    });
    forEachChannel(*this, [&](const TrackState& ts, int ch) {
        writeReg(kModulatorRelease, withFastestRelease(ts.mod80), ch);
        writeReg(kCarrierRelease, withFastestRelease(ts.car80), ch);
    });
    forEachChannel(*this, [&](const TrackState& ts, int ch) {
        writeReg(kModulatorRelease, ts.mod80, ch);
        writeReg(kCarrierRelease, ts.car80, ch);
    });
    return {};
}

} // namespace marvolt
