// Appending little-endian integers to a byte buffer, as every exported file format stores them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pc {

inline void putU8(std::vector<uint8_t>& out, uint8_t v) {
    out.push_back(v);
}
inline void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, static_cast<uint16_t>(v));
    putU16(out, static_cast<uint16_t>(v >> 16));
}
inline void putTag(std::vector<uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(static_cast<uint8_t>(c));
}
// Overwrites four bytes at `offset`, for sizes known only at the end.
inline void patchU32(std::vector<uint8_t>& out, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace pc
