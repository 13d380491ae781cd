// What an OPL2 makes of a first-bank write in front of an OPL3 core: waveform select is limited
// to sines 0..3 and only works while register 01h bit 5 (waveform select enable) is set.
#pragma once
#include <cstdint>

namespace pc {

class Opl2Registers {
  public:
    // The value an OPL2 takes for first-bank register `reg`; remembers the enable bit on 01h.
    // The enable bit is looked at when a waveform is written (a later change does not re-apply it).
    uint8_t filter(uint8_t reg, uint8_t value);

  private:
    bool waveformSelectEnabled_ = false;
};

} // namespace pc
