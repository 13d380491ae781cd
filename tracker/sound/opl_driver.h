// The OPL chip's ports and the mapping from the tracker's channels 1..18 to register banks and
// operator offsets; the write routines are Replay's (opl_driver.cpp).
#pragma once
#include <cstdint>

#include "platform/opl/opl_registers.h"

namespace marvolt {

inline constexpr uint16_t kFixedOplPort = 0x388;
// Channels 1..9 in the first bank, 10..18 in the second.
inline constexpr int kOplChannels = 2 * opl::kChannelsPerBank;

// Offset of the channel's modulator operator (its carrier is 3 further); 0 for channel 0.
uint8_t operatorOffset(int channel);

} // namespace marvolt
