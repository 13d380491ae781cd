// Little-endian reads from a byte span that say whether the field is there before reading it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace marvolt {

class CheckedBytes {
  public:
    explicit CheckedBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }
    // True when `count` bytes start at `offset` (no overflow for any offset).
    bool has(size_t offset, size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    // Callers check `has` first.
    uint8_t byte(size_t offset) const { return bytes_[offset]; }
    uint16_t word(size_t offset) const {
        return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    uint32_t dword(size_t offset) const {
        return static_cast<uint32_t>(word(offset)) |
               (static_cast<uint32_t>(word(offset + 2)) << 16);
    }
    std::span<const uint8_t> sub(size_t offset, size_t count) const {
        return bytes_.subspan(offset, count);
    }
    // The bytes from `offset` on, at most `count` of them.
    std::span<const uint8_t> upTo(size_t offset, size_t count) const {
        if (offset >= bytes_.size()) return {};
        return bytes_.subspan(offset,
                              count < bytes_.size() - offset ? count : bytes_.size() - offset);
    }

  private:
    std::span<const uint8_t> bytes_;
};

} // namespace marvolt
