// How a Cell reads on screen: the 13 characters from its first column, and the note-name table.
#pragma once
#include <array>
#include <cstdint>

#include "tracker/song/song.h"

namespace marvolt {

inline constexpr int kCellWidth = 13;
using CellText = std::array<uint8_t, kCellWidth>;

// The two characters of a note's name, by the low nibble of the note byte.
std::array<uint8_t, 2> noteName(uint8_t note);
// Note name, octave digit, instrument, volume (as typed: 63 minus the stored attenuation),
// effect letter and parameter, at the column offsets the cursor fields use.
CellText cellText(const Cell& cell);

} // namespace marvolt
