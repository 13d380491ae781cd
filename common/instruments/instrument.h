// The FM instrument record and its 50-byte stored form, shared by the tracker and the bank tools.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/instruments/operator_fields.h"
#include "platform/opl/opl_registers.h"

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

    // The operators by field name, over the register images above.
    OperatorFields<uint8_t> modulator() { return {mod20, mod40, mod60, mod80, modE0}; }
    OperatorFields<const uint8_t> modulator() const { return {mod20, mod40, mod60, mod80, modE0}; }
    OperatorFields<uint8_t> carrier() { return {car20, car40, car60, car80, carE0}; }
    OperatorFields<const uint8_t> carrier() const { return {car20, car40, car60, car80, carE0}; }
    OperatorFields<uint8_t> op(OperatorRole role) {
        return role == OperatorRole::Modulator ? modulator() : carrier();
    }
    OperatorFields<const uint8_t> op(OperatorRole role) const {
        return role == OperatorRole::Modulator ? modulator() : carrier();
    }

    // The channel's C0h image: feedback 0..7 and connection (0 FM, 1 AM). The output bits
    // come from the track, not from the instrument.
    uint8_t feedback() const { return opl::kFeedback.get(fbConnection); }
    uint8_t connection() const { return opl::kConnection.get(fbConnection); }
    void setFeedback(uint8_t v) { fbConnection = opl::kFeedback.set(fbConnection, v); }
    void setConnection(uint8_t v) { fbConnection = opl::kConnection.set(fbConnection, v); }
};

// The stored layout: 12 + 27 characters, then the eleven register bytes in record order.
inline constexpr std::size_t kDiskInstrumentBytes = 50;
using DiskInstrument = std::array<uint8_t, kDiskInstrumentBytes>;

DiskInstrument toDisk(const Instrument& instrument);
Instrument fromDisk(const DiskInstrument& disk);

} // namespace marvolt
