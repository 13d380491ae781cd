// A named group of bits inside one register byte.
#pragma once
#include <cstdint>

namespace opl {

struct BitField {
    uint8_t shift = 0; // position of the lowest bit
    uint8_t width = 1; // number of bits

    constexpr uint8_t mask() const { return static_cast<uint8_t>(((1u << width) - 1u) << shift); }
    constexpr uint8_t largest() const { return static_cast<uint8_t>((1u << width) - 1u); }
    constexpr uint8_t get(uint8_t byte) const {
        return static_cast<uint8_t>((byte & mask()) >> shift);
    }
    // Replaces the field; bits of `value` beyond the field's width are dropped.
    constexpr uint8_t set(uint8_t byte, uint8_t value) const {
        return static_cast<uint8_t>((byte & ~mask()) | ((value << shift) & mask()));
    }
};

} // namespace opl
