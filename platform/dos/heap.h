// Bookkeeping of conventional memory, so that MemAvail, MaxAvail and "out of memory" behave
// as in real mode. The program's data lives in ordinary C++ memory; only the sizes are here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>

namespace pc {

// What a DOS program of this size typically finds free for its heap.
inline constexpr size_t kDefaultConventionalMemory = 600000;

class DosHeap {
  public:
    static constexpr size_t kParagraph = 16;

    // The budget is rounded down to whole paragraphs.
    explicit DosHeap(size_t budgetBytes = kDefaultConventionalMemory);

    // First fit in address order. A request takes whole paragraphs (at least one) and nothing
    // more. False, with nothing changed, when no free block is large enough.
    bool allocate(size_t bytes, uint32_t& blockId);
    // Returns the block and joins it with free neighbours; an unknown id is ignored.
    void release(uint32_t blockId);

    size_t memAvail() const { return freeBytes_; } // all free bytes together
    size_t maxAvail() const;                       // the largest free block
    size_t budget() const { return budget_; }
    // Where a block lies, in bytes from the start of the heap.
    std::optional<size_t> offsetOf(uint32_t blockId) const;

  private:
    struct Block {
        size_t offset = 0;
        size_t size = 0;
    };

    size_t budget_ = 0;
    size_t freeBytes_ = 0;
    std::map<size_t, size_t> free_; // offset -> size, address order
    std::unordered_map<uint32_t, Block> used_;
    uint32_t nextId_ = 1; // 0 is never a block
};

} // namespace pc
