// The MPU-401 as a DOS program finds and reads it: the reset and UART commands at start, then
// the bytes waiting at its data port, a bounded number each turn of the key loop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {
class Machine;
}

namespace marvolt {

// Where the MPU-401 is: data at 330h, status and commands at 331h.
inline constexpr uint16_t kMidiDataPort = 0x330, kMidiStatusPort = 0x331;

// Reset (FFh), then UART mode (3Fh), each answered with FEh: true when both were. Nothing
// answering means there is no MIDI interface.
bool probeMidiPort(pc::Machine& machine);

// The bytes waiting, oldest first, at most `most`: the rest wait for the next turn, so that a
// flood of MIDI never keeps the keyboard waiting.
std::vector<uint8_t> readMidiBytes(pc::Machine& machine, size_t most);

} // namespace marvolt
