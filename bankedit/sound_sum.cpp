// The weights of the sound sum, by register byte in stored order.
#include "bankedit/sound_sum.h"

#include <array>

namespace marvolt::bankedit {

namespace {
constexpr size_t kFirstRegisterByte = 39; // after dosName and longName
// mod20, car20, mod40, car40, mod60, car60, mod80, car80, modE0, carE0, fbConnection
constexpr std::array<uint16_t, 11> kWeights = {2, 2, 4, 1, 5, 4, 5, 4, 1, 1, 1};
} // namespace

uint16_t soundSum(const DiskInstrument& record) {
    uint16_t sum = 0;
    for (size_t i = 0; i < kWeights.size(); ++i)
        sum = static_cast<uint16_t>(sum + record[kFirstRegisterByte + i] * kWeights[i]);
    return sum;
}

Text soundSumText(uint16_t sum) {
    Text text = decimal(sum);
    text.resize(4, ' ');
    return text;
}

} // namespace marvolt::bankedit
