// Which register writes a board needs: a write that leaves its register as it was changes
// nothing on the chip and only costs line time, except where the write itself is the event (a
// key-on or key-off, the rhythm keys, the timers' start and reset, the test register).
#pragma once
#include <cstdint>

#include "platform/opl/opl_card.h"

namespace pc {

// B0h-B8h of both banks, BDh, and 01h-04h of bank 0: these go even when unchanged.
bool alwaysSent(uint8_t bank, uint8_t reg);

// The registers as the board holds them, to tell which writes change something.
class RegisterChanges {
  public:
    explicit RegisterChanges(const RegisterImage& start = {}) : image_(start) {}

    // Whether a write of `value` to `reg` of `bank` must go; remembers the value either way.
    bool needed(uint8_t bank, uint8_t reg, uint8_t value);
    void reset(const RegisterImage& image) { image_ = image; }
    const RegisterImage& image() const { return image_; }

  private:
    RegisterImage image_;
};

} // namespace pc
