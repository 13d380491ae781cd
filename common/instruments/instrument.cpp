// Conversion between an Instrument and its 50-byte stored form.
#include "common/instruments/instrument.h"

#include <algorithm>

namespace marvolt {

namespace {
constexpr size_t kLongNameOffset = 12;
constexpr size_t kRegistersOffset = 39;
} // namespace

DiskInstrument toDisk(const Instrument& in) {
    DiskInstrument d{};
    std::copy(in.dosName.begin(), in.dosName.end(), d.begin());
    std::copy(in.longName.begin(), in.longName.end(), d.begin() + kLongNameOffset);
    const uint8_t regs[11] = {in.mod20, in.car20, in.mod40, in.car40, in.mod60,       in.car60,
                              in.mod80, in.car80, in.modE0, in.carE0, in.fbConnection};
    std::copy(std::begin(regs), std::end(regs), d.begin() + kRegistersOffset);
    return d;
}

Instrument fromDisk(const DiskInstrument& d) {
    Instrument in;
    std::copy(d.begin(), d.begin() + 12, in.dosName.begin());
    std::copy(d.begin() + kLongNameOffset, d.begin() + kRegistersOffset, in.longName.begin());
    const uint8_t* r = d.data() + kRegistersOffset;
    in.mod20 = r[0], in.car20 = r[1], in.mod40 = r[2], in.car40 = r[3], in.mod60 = r[4];
    in.car60 = r[5], in.mod80 = r[6], in.car80 = r[7], in.modE0 = r[8], in.carE0 = r[9];
    in.fbConnection = r[10];
    return in;
}

} // namespace marvolt
