// Song -> .MVT bytes, exactly as the tracker writes a song file, and the pieces of that layout
// that the reader, the text form and the tests share.
#pragma once
#include <cstdint>
#include <vector>

#include "tracker/song/song.h"

namespace marvolt {

// The whole file: header, track setup, order list, pointer tables, instruments, message,
// packed patterns. Patterns that are not allocated count as empty.
std::vector<uint8_t> encodeSong(const Song& song);

// Counts the writer derives from the Song.
int storedOrderLength(const Song& song);     // L: last entry 0..254 below 64, plus one
int storedInstrumentCount(const Song& song); // N: last non-empty slot 1..99
int storedPatternCount(const Song& song);    // P: last Pattern with a non-empty Cell, plus one
int storedMessageLines(const Song& song);    // n: last line with a character not 00h/20h/FFh

// The flags byte, from the settings.
uint8_t songFlagsByte(const SongSettings& settings);
// A track's setup byte: kind code ORed with channel << 3.
uint8_t trackSetupByte(const TrackSetup& track);
// Appends a Pattern's packed bytes (without the length word).
void packPattern(const Pattern& pattern, std::vector<uint8_t>& out);

} // namespace marvolt
