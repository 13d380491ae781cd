// The F-number table, held as a low-byte array and a high-bits array built from one list.
#include "tracker/sound/fnum_table.h"

#include <array>
#include <cstddef>

#include "platform/opl/opl_registers.h"

namespace marvolt {

namespace {
constexpr int kEntries = 30; // 0..29
constexpr int kSemitones = 12;

constexpr std::array<uint16_t, kSemitones + 1> kSemitoneFnumbers = {
    86, 345, 365, 387, 410, 435, 460, 488, 517, 547, 580, 615, 651}; // 0, then C..B

constexpr uint16_t entryOf(int index) {
    return index == 0 ? kSemitoneFnumbers[0]
                      : kSemitoneFnumbers[static_cast<size_t>((index - 1) % kSemitones + 1)];
}

template <typename Byte> constexpr std::array<uint8_t, kEntries> split(Byte part) {
    std::array<uint8_t, kEntries> bytes{};
    for (int i = 0; i < kEntries; ++i) bytes[static_cast<size_t>(i)] = part(entryOf(i));
    return bytes;
}

constexpr auto kLowBytes = split([](uint16_t f) { return static_cast<uint8_t>(f & 0xFF); });
constexpr auto kHighBits =
    split([](uint16_t f) { return opl::kFrequencyHigh.set(0, static_cast<uint8_t>(f >> 8)); });

// Beyond entry 29 (an arpeggio offset on a note byte whose low bits are above 12) the table's
// period continues instead of reading past its end.
constexpr int tableIndex(int index) {
    if (index >= 0 && index < kEntries) return index;
    if (index < 0) return 0;
    return (index - 1) % kSemitones + 1;
}
} // namespace

uint16_t fnumber(int index) {
    const auto i = static_cast<size_t>(tableIndex(index));
    return static_cast<uint16_t>(kLowBytes[i] | (kHighBits[i] << 8));
}

uint8_t fnumLow(int index) {
    return kLowBytes[static_cast<size_t>(tableIndex(index))];
}
uint8_t fnumHigh(int index) {
    return kHighBits[static_cast<size_t>(tableIndex(index))];
}

} // namespace marvolt
