// The battery-backed real-time clock, read from the host's local time (BIOS 1Ah, 02h and 04h).
#pragma once
#include <cstdint>

namespace pc {

struct RtcTime {
    uint8_t hours = 0;
    uint8_t minutes = 0;
    uint8_t seconds = 0;
};

struct RtcDate {
    uint8_t century = 0;
    uint8_t year = 0; // within the century
    uint8_t month = 0;
    uint8_t day = 0;
};

RtcTime readRtc();
// The clock chip's own format: each byte holds two decimal digits.
RtcTime readRtcBcd();
RtcDate readRtcDateBcd();

uint8_t toBcd(uint8_t value); // 0..99
uint8_t fromBcd(uint8_t bcd);

// Host local time of day in hundredths of a second since midnight.
uint32_t hostCentisecondsOfDay();

} // namespace pc
