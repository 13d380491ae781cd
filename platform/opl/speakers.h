// Which of the chip's outputs reaches which speaker on our card. The card sends output B to the
// left speaker and output A to the right, so that stereo position 0 plays left without
// FLIPSTEREO; everything that speaks of left and right (stereo positions, the meters' halves,
// the exports for other players) reads it here.
#pragma once
#include <cstdint>

#include "platform/opl/opl_registers.h"

namespace opl {

inline constexpr uint8_t kLeftSpeaker = kOutputB;
inline constexpr uint8_t kRightSpeaker = kOutputA;

} // namespace opl
