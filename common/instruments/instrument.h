// The FM instrument record and its 50-byte stored form, shared by the tracker and the bank tools.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace marvolt {

template <std::size_t N> using FixedText = std::array<char, N>; // blank-padded, no length byte

template <std::size_t N> constexpr FixedText<N> blankText() {
    FixedText<N> t{};
    t.fill(' ');
    return t;
}

struct Instrument {
    FixedText<12> dosName = blankText<12>();
    FixedText<27> longName = blankText<27>();
    uint8_t mod20 = 0, car20 = 0;
    uint8_t mod40 = 0, car40 = 0;
    uint8_t mod60 = 0, car60 = 0;
    uint8_t mod80 = 0, car80 = 0;
    uint8_t modE0 = 0, carE0 = 0;
    uint8_t fbConnection = 0;

    bool operator==(const Instrument&) const = default;
    bool isEmpty() const { return *this == Instrument{}; }
};

// The stored layout: 12 + 27 characters, then the eleven register bytes in record order.
using DiskInstrument = std::array<uint8_t, 50>;

DiskInstrument toDisk(const Instrument& instrument);
Instrument fromDisk(const DiskInstrument& disk);

} // namespace marvolt
