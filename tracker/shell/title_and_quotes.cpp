// Scrambled storage of the title line and the seven exit quotes (one XOR key byte for all).
#include "tracker/shell/title_and_quotes.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace marvolt {

namespace {
constexpr uint8_t kKey = 0x5A;

template <size_t N> struct Scrambled { std::array<uint8_t, N> bytes{}; };

// Scrambling happens at compile time: the program holds only the scrambled bytes.
template <size_t N> constexpr Scrambled<N> scramble(std::string_view plain) {
    Scrambled<N> s;
    for (size_t i = 0; i < N; ++i)
        s.bytes[i] = static_cast<uint8_t>((i < plain.size() ? plain[i] : ' ') ^ kKey);
    return s;
}

constexpr std::string_view kTitlePlain =
    "Marvolt 1.06  *  FM tracker for OPL2 and OPL3  *  18 tracks, 4-op, stereo ";
static_assert(kTitlePlain.size() == kTitleLength);

// Each quote is stored as a length byte and 21 scrambled characters.
struct StoredQuote {
    uint8_t length;
    Scrambled<kQuoteLength> text;
};
constexpr StoredQuote quote(std::string_view plain) {
    return {static_cast<uint8_t>(plain.size()), scramble<kQuoteLength>(plain)};
}

constexpr Scrambled<kTitleLength> kTitle = scramble<kTitleLength>(kTitlePlain);
constexpr std::array<StoredQuote, kQuoteCount> kQuotes = {
    quote("FM never goes stale. "), quote("Keep the carriers hot"), quote("Feedback is a virtue."),
    quote("Two operators, 1 soul"), quote("Stay in tune, friend!"), quote("Sine waves say hello."),
    quote("See you at row 00h.  "),
};
template <size_t N> void unscrambleInPlace(Scrambled<N>& s) {
    for (uint8_t& b : s.bytes) b ^= kKey;
}
} // namespace

std::string titleLine() {
    // Unscrambled into a copy each time: the stored bytes are shared by every tracker in the
    // process and never change.
    Scrambled<kTitleLength> copy = kTitle;
    unscrambleInPlace(copy);
    return std::string(copy.bytes.begin(), copy.bytes.end());
}

std::string exitQuote(int k) {
    Scrambled<kQuoteLength> copy = kQuotes[static_cast<size_t>((k - 1) % kQuoteCount)].text;
    unscrambleInPlace(copy);
    // The printed quote is always 21 characters, whatever its length byte says.
    return std::string(copy.bytes.begin(), copy.bytes.end());
}

} // namespace marvolt
