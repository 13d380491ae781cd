// Keys the host delivered faster than the program reads them: held on the host side until the
// BIOS buffer has room, so that a paste or a burst of typing loses nothing.
#pragma once
#include <deque>

#include "platform/keyboard.h"

namespace pc {

class TypeAhead {
  public:
    void add(BiosKey key) { held_.push_back(key); }
    bool empty() const { return held_.empty(); }
    // Moves held keys into the buffer while it has room; true when any moved.
    bool deliver(KeyBuffer& buffer) {
        bool moved = false;
        while (!held_.empty() && !buffer.full()) {
            buffer.push(held_.front());
            held_.pop_front();
            moved = true;
        }
        return moved;
    }

  private:
    std::deque<BiosKey> held_;
};

} // namespace pc
