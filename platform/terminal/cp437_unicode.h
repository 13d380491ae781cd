// The Unicode character that shows each screen code on a terminal: CP437 with the
// tracker's own pictograms (stereo marks, switches, waveforms, note dots, bars).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace pc {

// Every entry is a printable, single-column character; codes 00h and 20h are blanks.
extern const std::array<char32_t, 256> kScreenCodeToUnicode;

// Appends the UTF-8 bytes of `codePoint` (which must be a valid scalar value).
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace pc
