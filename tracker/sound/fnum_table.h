// The note frequency table: the F-number of each semitone, as register A0h's low byte and the
// two high bits ORed into register B0h.
#pragma once
#include <cstdint>

namespace marvolt {

// F-number of table entry `index`. Entries 1..12 are C..B, 13..29 repeat them for the arpeggio's
// octaves; entry 0 is 86. Indexes past the end keep repeating every 12 entries.
uint16_t fnumber(int index);
uint8_t fnumLow(int index);  // the A0h byte
uint8_t fnumHigh(int index); // bits 8-9, already in B0h's bits 0-1

// The semitone (table index, low nibble) and the octave (bits 4..6) of a note byte.
inline constexpr int semitoneOf(unsigned note) {
    return static_cast<int>(note & 0x0F);
}
inline constexpr int octaveOf(unsigned note) {
    return static_cast<int>((note >> 4) & 0x07);
}

} // namespace marvolt
