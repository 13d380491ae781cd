// A device on the emulated I/O bus (the OPL card, for one).
#pragma once
#include <cstdint>

namespace pc {

class IoDevice {
  public:
    virtual ~IoDevice() = default;
    virtual bool claims(uint16_t port) const = 0;
    virtual void out(uint16_t port, uint8_t value) = 0;
    virtual uint8_t in(uint16_t port) = 0;
};

} // namespace pc
