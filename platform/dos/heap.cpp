// First-fit allocation with coalescing over an address-ordered free list.
#include "platform/dos/heap.h"

#include <algorithm>
#include <iterator>

namespace pc {

namespace {

// Hands out ranges of an imaginary address space and touches no real memory. Free holes are kept
// by offset and used blocks by id; allocate carves a block from the low end of a hole, and release
// merges it back. Between calls freeBytes_ equals the sum of all holes, and no two holes touch.
size_t roundUpToParagraphs(size_t bytes) {
    const size_t paragraphs =
        std::max<size_t>(1, (bytes + DosHeap::kParagraph - 1) / DosHeap::kParagraph);
    return paragraphs * DosHeap::kParagraph;
}

} // namespace

DosHeap::DosHeap(size_t budgetBytes)
    : budget_(budgetBytes / kParagraph * kParagraph), freeBytes_(budget_) {
    if (budget_ > 0) free_.emplace(0, budget_);
}

bool DosHeap::allocate(size_t bytes, uint32_t& blockId) {
    // Checking before rounding keeps the addition of 15 from wrapping for huge requests. The
    // budget is a multiple of 16, so rounding cannot lift an accepted request above it.
    if (bytes > budget_) return false;
    // A request of 0 takes 16 bytes and one of 17 takes 32, so even an empty block has an offset
    // of its own.
    const size_t size = roundUpToParagraphs(bytes);
    const auto hole = std::find_if(free_.begin(), free_.end(),
                                   [size](const auto& f) { return f.second >= size; });
    if (hole == free_.end()) return false;
    const size_t offset = hole->first;
    const size_t rest = hole->second - size;
    free_.erase(hole);
    if (rest > 0) free_.emplace(offset + size, rest);
    freeBytes_ -= size;
    blockId = nextId_++;
    used_.emplace(blockId, Block{offset, size});
    return true;
}

void DosHeap::release(uint32_t blockId) {
    const auto it = used_.find(blockId);
    if (it == used_.end()) return;
    Block block = it->second;
    used_.erase(it);
    freeBytes_ += block.size;

    // The block is in no hole, so this finds the first hole above it.
    auto next = free_.lower_bound(block.offset);
    if (next != free_.end() && block.offset + block.size == next->first) {
        block.size += next->second;
        next = free_.erase(next);
    }
    // After the erase, next is the hole beyond the merged one, so its predecessor is still the
    // nearest hole below. Releasing 16..32 between holes 0..16 and 32..48 first makes 16..48, then
    // 0..48.
    if (next != free_.begin()) {
        const auto previous = std::prev(next);
        if (previous->first + previous->second == block.offset) {
            // The lower hole keeps its offset, which is its map key, so it can grow in place.
            previous->second += block.size;
            return;
        }
    }
    free_.emplace(block.offset, block.size);
}

size_t DosHeap::maxAvail() const {
    size_t largest = 0;
    for (const auto& [offset, size] : free_) largest = std::max(largest, size);
    return largest;
}

std::optional<size_t> DosHeap::offsetOf(uint32_t blockId) const {
    const auto it = used_.find(blockId);
    if (it == used_.end()) return std::nullopt;
    return it->second.offset;
}

} // namespace pc
