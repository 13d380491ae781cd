// The sound sum that helps spot duplicate instruments: a weighted sum of the eleven register
// bytes, equal for instruments that sound the same.
#pragma once
#include <cstdint>

#include "common/instruments/instrument.h"
#include "common/textui/text_screen.h"

namespace marvolt::bankedit {

inline constexpr uint16_t kLargestSoundSum = 7650; // every register byte FFh

uint16_t soundSum(const DiskInstrument& record);
// The decimal digits, left-aligned in four characters.
Text soundSumText(uint16_t sum);

} // namespace marvolt::bankedit
