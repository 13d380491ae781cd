// Colour text memory at B800h: character/attribute byte pairs, read by the frontends.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace pc {

// The tick erases the status row while the foreground draws, so every byte is an
// atomic: like real video memory, any side may store into it at any moment.
class TextMemory {
  public:
    static constexpr size_t kBytes = 0x8000; // the 32 KB window at B800h

    TextMemory() { clear(); }

    // Stores past the end of the visible page are dropped, never out of bounds.
    void poke(size_t offset, uint8_t value) {
        if (offset >= pageBytes_.load(std::memory_order_relaxed)) return;
        // Screens redraw the same cells on every turn of their loops; only a real change
        // makes a frontend redraw.
        if (bytes_[offset].exchange(value, std::memory_order_relaxed) != value)
            generation_.fetch_add(1, std::memory_order_relaxed);
    }
    uint8_t peek(size_t offset) const {
        if (offset >= kBytes) return 0;
        return bytes_[offset].load(std::memory_order_relaxed);
    }
    uint8_t charAt(int col, int row) const { return peek(cellOffset(col, row)); }
    uint8_t attrAt(int col, int row) const { return peek(cellOffset(col, row) + 1); }

    void setPageBytes(size_t bytes) { pageBytes_.store(bytes < kBytes ? bytes : kBytes); }
    size_t pageBytes() const { return pageBytes_.load(std::memory_order_relaxed); }

    // Blanks every cell to a blank in light grey on black, as a mode set does.
    void clear() {
        for (size_t i = 0; i < kBytes; i += 2) {
            bytes_[i].store(0x20, std::memory_order_relaxed);
            bytes_[i + 1].store(0x07, std::memory_order_relaxed);
        }
        generation_.fetch_add(1, std::memory_order_relaxed);
    }

    // Grows with every store; a frontend redraws when it differs from what it last saw.
    uint32_t generation() const { return generation_.load(std::memory_order_relaxed); }

    static size_t cellOffset(int col, int row) { return static_cast<size_t>(row * 160 + col * 2); }

  private:
    std::array<std::atomic<uint8_t>, kBytes> bytes_{};
    std::atomic<size_t> pageBytes_{80 * 50 * 2};
    std::atomic<uint32_t> generation_{0};
};

} // namespace pc
