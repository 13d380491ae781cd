// A list whose nodes are accounted in the machine's conventional memory, one heap block per
// node, so the "Memory left" line counts them; the blocks go back when the list is cleared.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/dos/heap.h"

namespace pc {

template <typename Node> class HeapList {
  public:
    HeapList(DosHeap& heap, size_t nodeBytes) : heap_(&heap), nodeBytes_(nodeBytes) {}
    ~HeapList() { clear(); }
    HeapList(const HeapList&) = delete;
    HeapList& operator=(const HeapList&) = delete;
    // The blocks go with the nodes; the list moved from is left empty.
    HeapList(HeapList&& other) noexcept
        : heap_(other.heap_), nodeBytes_(other.nodeBytes_), nodes_(std::move(other.nodes_)),
          blocks_(std::move(other.blocks_)) {
        other.nodes_.clear();
        other.blocks_.clear();
    }
    HeapList& operator=(HeapList&& other) noexcept {
        if (this == &other) return *this;
        clear();
        heap_ = other.heap_;
        nodeBytes_ = other.nodeBytes_;
        nodes_ = std::move(other.nodes_);
        blocks_ = std::move(other.blocks_);
        other.nodes_.clear();
        other.blocks_.clear();
        return *this;
    }

    // False, with nothing added, when no free block holds another node.
    bool append(Node node) {
        uint32_t block = 0;
        if (!heap_->allocate(nodeBytes_, block)) return false;
        nodes_.push_back(std::move(node));
        blocks_.push_back(block);
        return true;
    }
    void clear() {
        for (uint32_t block : blocks_) heap_->release(block);
        blocks_.clear();
        nodes_.clear();
    }

    int size() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    // Nodes are numbered 1..size(), as the windows count their positions.
    bool has(int position) const { return position >= 1 && position <= size(); }
    const Node& at(int position) const { return nodes_[static_cast<size_t>(position - 1)]; }
    Node& at(int position) { return nodes_[static_cast<size_t>(position - 1)]; }

  private:
    DosHeap* heap_;
    size_t nodeBytes_;
    std::vector<Node> nodes_;
    std::vector<uint32_t> blocks_;
};

} // namespace pc
