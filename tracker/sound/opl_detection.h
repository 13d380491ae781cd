// Chip detection: the timer test for an OPL2, the status test for an OPL3, and the start-up
// sequence that picks the port and reports what it found.
#pragma once
#include <cstdint>
#include <string>

namespace marvolt {

// True when the chip's timer 1 raises its flags as an OPL2's does; takes 200 ms.
bool detectOpl2(uint16_t port);
// True when the status register reads 00h (an OPL2 leaves bits 1 and 2 set).
bool detectOpl3(uint16_t port);
// Sets soundPresent and opl3Present, shows the result on the status line and falls back to
// 388h when the configured port holds no chip but 388h does. Returns the message shown.
std::string runDetection();

} // namespace marvolt
