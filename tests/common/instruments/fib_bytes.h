// Small FIB banks and records with sentinel bytes, built by hand for the bank tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/instruments/instrument.h"

namespace marvolt::testing {

using Bytes = std::vector<uint8_t>;

// Every byte of record `n` differs from the same byte of any other record below 5.
inline DiskInstrument sentinelRecord(uint8_t n) {
    DiskInstrument r{};
    for (size_t i = 0; i < r.size(); ++i) r[i] = static_cast<uint8_t>(n * 51 + i + 1);
    return r;
}

// Magic, the count as given, `entries` records 1, 2, ..., then the trailer.
inline Bytes fibBytes(uint16_t count, size_t entries) {
    Bytes b = {'F', 'I', 'B', 0xF4, static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8)};
    for (size_t i = 1; i <= entries; ++i) {
        const DiskInstrument r = sentinelRecord(static_cast<uint8_t>(i));
        b.insert(b.end(), r.begin(), r.end());
    }
    b.insert(b.end(), {'F', 'I', 'B', 0xF4});
    return b;
}

inline std::string asString(const Bytes& b) {
    return {b.begin(), b.end()};
}
inline Bytes asBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

} // namespace marvolt::testing
