// The writes waiting for the line, in order, bounded. When the queue is full a newer write to a
// register that already has a write waiting takes that write's place, so long as nothing that
// depends on the older value is queued after it: a key-on or key-off of its channel (or of the
// channel it pairs with for four operators, or the rhythm keys for the drum channels), or for a
// chip-wide register any key write at all. Key writes themselves are never replaced, dropped or
// moved. A write that cannot take another's place is appended even so: the bound is then
// exceeded by the writes that could not be merged.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/serial/board_encoder.h"

namespace pc {

struct QueuedWrite {
    BoardWrite write;
    std::chrono::steady_clock::time_point taken; // when the card took it
    bool setUp = false; // part of a reset or the chip's set-up, whose lateness does not count
};

class BoardWriteQueue {
  public:
    explicit BoardWriteQueue(size_t capacity) : capacity_(capacity) {}

    // Appends `write`; when the queue is full, replaces a waiting write to the same register
    // instead where that is safe. True when it replaced one.
    bool push(const QueuedWrite& write);
    // Moves up to `most` writes from the front to `out` (which is cleared first).
    void takeFront(size_t most, std::vector<QueuedWrite>& out);

    bool empty() const { return writes_.empty(); }
    size_t size() const { return writes_.size(); }
    size_t capacity() const { return capacity_; }

  private:
    static constexpr size_t kRegisters = 512;
    static size_t slot(const BoardWrite& w) { return size_t{w.bank} << 8 | w.reg; }
    // The position of the latest waiting write to register `slot`, if there is one.
    bool waiting(size_t slot, uint64_t& position) const;
    bool replaceable(const BoardWrite& write, uint64_t& position) const;

    size_t capacity_;
    std::deque<QueuedWrite> writes_;
    uint64_t front_ = 0; // the position of writes_.front() since the queue began
    // One past the position of the latest write queued to each register, and of any key write;
    // 0 when there was none.
    std::array<uint64_t, kRegisters> latest_{};
    uint64_t latestKey_ = 0;
};

} // namespace pc
