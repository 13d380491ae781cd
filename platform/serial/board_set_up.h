// The writes that bring a board's chip to a known state: a reset (as the chip's reset pin leaves
// it) and the whole register image of a card, in an order the chip takes them in.
#pragma once
#include <vector>

#include "platform/opl/opl_card.h"
#include "platform/serial/board_encoder.h"

namespace pc {

// Every key off (bank 1's too, with OPL3 mode on so that bank 1 takes writes), then every
// register of the chip to 0. An OPL2 has no bank 1.
std::vector<BoardWrite> resetWrites(OplChipType chip);

// Every register of `image` once: OPL3 mode and the four-operator joins first (bank 1 and the
// channel pairs depend on them), the key registers and the rhythm keys last.
std::vector<BoardWrite> imageWrites(const RegisterImage& image, OplChipType chip);

} // namespace pc
