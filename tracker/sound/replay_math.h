// Small pieces of arithmetic shared by the row sequencer, the effects, the note preview and
// play control: attenuated levels, slot and stereo look-ups, the B0h and C0h bytes.
#pragma once
#include <algorithm>
#include <cstdint>

#include "common/instruments/operator_fields.h"
#include "platform/opl/opl_registers.h"
#include "tracker/song/song.h"
#include "tracker/sound/fnum_table.h"
#include "tracker/sound/replay.h"

namespace marvolt {

inline constexpr uint8_t kModulatorLevel = opl::kLevel;
inline constexpr uint8_t kCarrierLevel = opl::carrierRegister(opl::kLevel);
inline constexpr uint8_t kModulatorRelease = opl::kSustainRelease;
inline constexpr uint8_t kCarrierRelease = opl::carrierRegister(opl::kSustainRelease);
// Silent; Track volumes count in the same steps of attenuation.
inline constexpr uint8_t kMostAttenuation = opl::kAttenuation.largest();

// An operator's attenuation plus `extra`, at most 3Fh (silent).
inline uint8_t attenuatedLevel(OperatorFields<const uint8_t> op, int extra) {
    return static_cast<uint8_t>(std::min(op.attenuation() + extra, int{kMostAttenuation}));
}

// Slot 0..100; a number outside (never written by the replay itself) reads slot 1.
inline const Instrument& instrumentSlot(const Song& song, int slot) {
    return song.instruments[static_cast<size_t>(slot >= 0 && slot <= kInstrumentSlots ? slot : 1)];
}

// C0h output bits of a Track's stereo position; a position above 2 counts as 2.
inline uint8_t positionBitsOf(const Song& song, int track) {
    const uint8_t pos = song.tracks[static_cast<size_t>(track)].stereoPos;
    return song.settings.positionBits[std::min<size_t>(pos, 2)];
}

// C0h: the instrument's feedback and connection, the Track's output bits.
inline uint8_t feedbackConnectionByte(uint8_t fbConnection, uint8_t outputBits) {
    constexpr uint8_t kInstrumentBits = opl::kFeedback.mask() | opl::kConnection.mask();
    return static_cast<uint8_t>((fbConnection & kInstrumentBits) | outputBits);
}

// B0h: block `octave` (its low three bits), bits 8..9 of F-number `fnum`, keyed on when asked.
constexpr uint8_t keyOnBlockByte(int octave, int fnum, bool keyOn) {
    uint8_t byte = opl::kBlock.set(0, static_cast<uint8_t>(octave));
    byte = opl::kFrequencyHigh.set(byte, static_cast<uint8_t>(fnum >> 8));
    return opl::kKeyOn.set(byte, keyOn ? 1 : 0);
}
// B0h for F-number `fnum` in the octave of `note`.
constexpr uint8_t blockByte(unsigned note, int fnum, bool keyOn) {
    return keyOnBlockByte(octaveOf(note), fnum, keyOn);
}

// A0h and B0h of `channel`: F-number `fnum` in block `octave`.
inline void writePitch(Replay& replay, int channel, int octave, int fnum, bool keyOn) {
    replay.writeReg(opl::kFrequencyLow, static_cast<uint8_t>(fnum & 0xFF), channel);
    replay.writeReg(opl::kKeyOnBlock, keyOnBlockByte(octave, fnum, keyOn), channel);
}

} // namespace marvolt
