// What the replay keeps between ticks: one TrackState per track and the global ReplayState.
#pragma once
#include <array>
#include <cstdint>

#include "common/instruments/operator_fields.h"
#include "platform/opl/opl_registers.h"
#include "tracker/song/song.h"

namespace marvolt {

// A meter's full level: one cell per level on its side of the player screen's centre mark.
inline constexpr uint8_t kFullMeter = 10;

struct TrackState {
    const uint8_t* waveTable = nullptr; // vibrato/tremolo waveform, 256 entries
    uint8_t mod20 = 0, car20 = 0, mod40 = 0, car40 = 0, mod60 = 0, car60 = 0;
    uint8_t mod80 = 0, car80 = 0, modE0 = 0, carE0 = 0;
    uint8_t instrument = 99;
    uint8_t fbConnection = 0;
    uint8_t outputBits = opl::kOutputsAB;
    uint8_t effect = 0;
    uint8_t param = 0;
    uint16_t note = 0;
    uint16_t fnum = 0;
    // Takes every real note, even on a tone portamento row, where note and fnum keep the earlier
    // pitch.
    uint8_t pendingNote = 1;
    uint16_t portaTarget = 0;
    uint8_t portaNote = 0;
    uint8_t portaUp = 0;
    uint8_t wavePos = 0;
    // Extra attenuation, so 0 is loudest and 3Fh silent; FFh means the instrument's own levels.
    uint8_t volume = 0;
    uint8_t effectActive = 0;
    uint8_t keyOn = 0;
    uint8_t zeroParam = 0;
    uint8_t tickCount = 0;
    uint8_t triggered = 0;
    uint8_t lastMod40 = 0, lastCar40 = 0;

    // The operators' register images by field name, as an Instrument's.
    OperatorFields<uint8_t> modulator() { return {mod20, mod40, mod60, mod80, modE0}; }
    OperatorFields<uint8_t> carrier() { return {car20, car40, car60, car80, carE0}; }
    OperatorFields<uint8_t> op(OperatorRole role) {
        return role == OperatorRole::Modulator ? modulator() : carrier();
    }
};

struct ElapsedTime {
    uint8_t ticks = 50;
    uint8_t seconds = 0;
    uint8_t minutes = 0;
};

struct ReplayState {
    bool playing = false;
    bool followOrder = false;
    uint8_t playOrder = 0;
    Pattern* pattern = nullptr; // the Pattern being played
    // Counts from 1 across the Tracks and on into the next row: with rows from 0, row 2, Track 5
    // is 2 * 18 + 5 = 41.
    uint16_t cellIndex = 1;
    uint8_t playRow = 0;
    uint8_t speed = 7;
    // Counts down on each playing tick and reloads from speed at 0, so speed 7 reads a row every 7
    // ticks, 140 ms at 50 Hz.
    uint8_t speedCounter = 7;
    bool rowTick = false;
    bool fiveTick = false;
    uint8_t fiveCounter = 5;
    bool beatFlag = false;
    uint8_t beatCounter = 5;
    ElapsedTime elapsed{};
    // The meters, set at a strike, counted down by the player screen: 0..kFullMeter each.
    std::array<uint8_t, kTracks + 1> vuA{}; // tracks 1..18
    std::array<uint8_t, kTracks + 1> vuB{};
    bool busy = false;
    uint8_t chainPhase = 0;
    std::array<TrackState, kTracks + 1> tracks{}; // tracks 1..18; 0 unused
};

} // namespace marvolt
