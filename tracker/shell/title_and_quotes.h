// The title line and the exit quotes, kept scrambled in the program and unscrambled once.
#pragma once
#include <string>

namespace marvolt {

inline constexpr int kTitleLength = 74;
inline constexpr int kQuoteLength = 21;
inline constexpr int kQuoteCount = 7;

std::string titleLine();
// Quote k, 1..7; always exactly 21 characters.
std::string exitQuote(int k);

} // namespace marvolt
