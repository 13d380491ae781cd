// Small pieces of arithmetic shared by the row sequencer, the effects, the note preview and
// play control: attenuated levels, slot and stereo look-ups, the B0h byte.
#pragma once
#include <algorithm>
#include <cstdint>

#include "tracker/song/song.h"
#include "tracker/sound/fnum_table.h"

namespace marvolt {

inline constexpr uint8_t kLevelBits = 0x3F;
inline constexpr uint8_t kKeyScaleBits = 0xC0;
inline constexpr uint8_t kKeyOnBit = 0x20;

// An instrument's attenuation plus `extra`, at most 3Fh (silent).
inline uint8_t attenuatedLevel(uint8_t instrumentImage, int extra) {
    return static_cast<uint8_t>(std::min((instrumentImage & kLevelBits) + extra, int{kLevelBits}));
}
// A 40h image with its attenuation replaced, key scaling kept.
inline uint8_t withLevel(uint8_t image, uint8_t level) {
    return static_cast<uint8_t>((image & kKeyScaleBits) | level);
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

// B0h for F-number `fnum` in the octave of `note`, keyed on when asked.
inline uint8_t blockByte(unsigned note, int fnum, bool keyOn) {
    return static_cast<uint8_t>(blockBitsOf(note) | ((fnum >> 8) & 0x03) | (keyOn ? kKeyOnBit : 0));
}

} // namespace marvolt
