// The Unicode character that looks like each code of the adapter's own font: CP437, with
// pictures for the control codes.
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
