// Sixteen shades of green with a few accents, as 6-bit red, green, blue.
#include "bankedit/bank_palette.h"

namespace marvolt::bankedit {

// clang-format off
const ScreenPalette kBankEditorPalette = {
     0, 16,  0,    0, 20,  2,    1, 24,  0,    0, 28,  0,   //  0..3
     7, 32,  0,    0, 37,  0,    0, 42,  0,    0, 47,  0,   //  4..7
     0, 52,  0,    8, 58, 13,    0, 63,  0,   32, 63, 23,   //  8..11
    49, 63, 36,   28, 47, 55,   63, 29, 38,   63, 63, 29,   // 12..15
};
// clang-format on

void loadBankEditorPalette(pc::Machine& machine) {
    applyPalette(machine, kBankEditorPalette);
}

} // namespace marvolt::bankedit
