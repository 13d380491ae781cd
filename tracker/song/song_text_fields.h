// The small pieces of the song text form: quoted texts, Cell fields, kind and stereo names,
// and splitting a line into its words.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tracker/song/song.h"

namespace marvolt::songtext {

inline constexpr std::array<const char*, 8> kKindNames = {"melodic", "bassdrum", "snare", "tomtom",
                                                          "cymbal",  "hihat",    "4op",   "off"};
inline constexpr std::array<const char*, 3> kStereoNames = {"left", "middle", "right"};

// A fixed text in quotes, trailing blanks left out, escaped where needed.
std::string quote(std::span<const char> text);
// A quoted word back into its bytes; nullopt when the quoting is broken.
std::optional<std::string> unquote(std::string_view word);

// "C-4 01 63 A06" and its four fields.
std::string cellText(const Cell& cell);
std::optional<uint8_t> parseNote(std::string_view word);
std::optional<uint8_t> parseInstrument(std::string_view word);
std::optional<uint8_t> parseVolume(std::string_view word); // as shown: 63 - stored
bool parseEffect(std::string_view word, uint8_t& effect, uint8_t& param);

// Words separated by blanks; a quoted text is one word with its quotes. nullopt when a quote
// is left open.
std::optional<std::vector<std::string>> splitWords(std::string_view line);

std::string twoDigits(int value); // 0 -> "00"; 100 and more as they are
std::string hexByte(uint8_t value);
std::optional<int> parseDecimal(std::string_view word, int highest);
std::optional<uint8_t> parseHexByte(std::string_view word);

} // namespace marvolt::songtext
