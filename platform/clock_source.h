// Where the machine's timer ticks come from.
#pragma once
#include <cstdint>

namespace pc {

enum class ClockSource : uint8_t {
    Virtual, // tests advance ticks by hand; delays advance virtual time
    Host,    // a thread on the host's monotonic clock
    Audio,   // the audio callback, sample-exact (it calls fireTick itself)
};

} // namespace pc
