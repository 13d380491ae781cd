// Direct pokes at the emulated hardware for frontend tests: one text cell, one DAC entry.
#pragma once
#include <cstdint>

#include "platform/machine.h"

namespace marvolt::testing {

// Column and row 0-based, as text memory counts them.
inline void pokeCell(pc::Machine& machine, int col, int row, uint8_t ch, uint8_t attribute) {
    machine.text().poke(pc::TextMemory::cellOffset(col, row), ch);
    machine.text().poke(pc::TextMemory::cellOffset(col, row) + 1, attribute);
}

inline void pokeDac(pc::Machine& machine, uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    machine.out(0x3C8, index);
    machine.out(0x3C9, r);
    machine.out(0x3C9, g);
    machine.out(0x3C9, b);
}

} // namespace marvolt::testing
