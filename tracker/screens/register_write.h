// A chip register write that a screen operation asks for, so that the operation stays a function
// of the Song and the screen applies the writes through the replay's own routines.
#pragma once
#include <cstdint>
#include <vector>

namespace marvolt {

struct RegisterWrite {
    uint8_t bank = 0; // 0: writeReg with channel 0 (BDh); 1: writeBank1 (104h, 105h)
    uint8_t reg = 0;
    uint8_t value = 0;

    bool operator==(const RegisterWrite&) const = default;
};

using RegisterWrites = std::vector<RegisterWrite>;

class Replay;
// Makes the writes in their order, bank 0 through writeReg with channel 0, bank 1 through
// writeBank1.
void applyRegisterWrites(Replay& replay, const RegisterWrites& writes);

} // namespace marvolt
