// Register access to the OPL chip: the write routines with their delay reads and the mapping
// from the tracker's channels 1..18 to register banks and operator offsets.
#pragma once
#include <cstdint>

namespace marvolt {

inline constexpr uint16_t kFixedOplPort = 0x388;
inline constexpr int kOplChannels = 18;

// Offset of the channel's modulator operator (its carrier is 3 further); 0 for channel 0.
uint8_t operatorOffset(int channel);

// One register of channel 0..18 (0 = the register number unchanged, in the first bank).
// Channels above 18 have no chip channel: nothing is written.
void writeReg(uint8_t reg, uint8_t value, int channel);
// First or second bank at the configured port, without offset.
void writeBank0(uint8_t reg, uint8_t value);
void writeBank1(uint8_t reg, uint8_t value);
// First bank at 388h/389h whatever the configured port; for the detection.
void writeFixed(uint8_t reg, uint8_t value);

} // namespace marvolt
