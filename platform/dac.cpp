// Default VGA colours that a text mode set leaves in the DAC.
#include "platform/dac.h"

#include <cstddef>

namespace pc {

namespace {
// The sixteen text colours of a VGA after a mode set, in 6-bit components.
constexpr std::array<Rgb6, 16> kTextColours = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};
} // namespace

void Dac::loadDefaults() {
    entries_.fill(Rgb6{});
    for (size_t i = 0; i < kTextColours.size(); ++i) entries_[kAttributeToDac[i]] = kTextColours[i];
    index_ = 0;
    component_ = 0;
    ++generation_;
}

} // namespace pc
