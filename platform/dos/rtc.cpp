// Host local time turned into what the real-time clock chip would hold.
#include "platform/dos/rtc.h"

#include <ctime>

namespace pc {

namespace {

// Samples the host clock once per request and derives every field of the answer from that one
// sample, so the parts cannot straddle a tick. The BCD readers convert the same values digit by
// digit, and the centisecond count also uses the nanoseconds kept beside the local time.
struct HostNow {
    std::tm local{};
    long nanoseconds = 0;
};

HostNow hostNow() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    HostNow now;
    ::localtime_r(&ts.tv_sec, &now.local);
    now.nanoseconds = ts.tv_nsec;
    return now;
}

} // namespace

uint8_t toBcd(uint8_t value) {
    // The tens go in the high nibble: 59 becomes 0x59. From 100 on, the tens no longer fit in four
    // bits.
    return static_cast<uint8_t>((value / 10) << 4 | (value % 10));
}
uint8_t fromBcd(uint8_t bcd) {
    return static_cast<uint8_t>((bcd >> 4) * 10 + (bcd & 0x0F));
}

RtcTime readRtc() {
    const std::tm t = hostNow().local;
    // A leap second (60) is shown as 59: the chip never counts it.
    const int seconds = t.tm_sec > 59 ? 59 : t.tm_sec;
    return {static_cast<uint8_t>(t.tm_hour), static_cast<uint8_t>(t.tm_min),
            static_cast<uint8_t>(seconds)};
}

RtcTime readRtcBcd() {
    const RtcTime t = readRtc();
    return {toBcd(t.hours), toBcd(t.minutes), toBcd(t.seconds)};
}

RtcDate readRtcDateBcd() {
    const std::tm t = hostNow().local;
    const int year = t.tm_year + 1900;
    // The year 2024 is split into 20 and 24, giving the bytes 0x20 and 0x24; tm_mon counts from 0,
    // hence the 1 added.
    return {toBcd(static_cast<uint8_t>(year / 100)), toBcd(static_cast<uint8_t>(year % 100)),
            toBcd(static_cast<uint8_t>(t.tm_mon + 1)), toBcd(static_cast<uint8_t>(t.tm_mday))};
}

uint32_t hostCentisecondsOfDay() {
    const HostNow now = hostNow();
    const int seconds = now.local.tm_sec > 59 ? 59 : now.local.tm_sec;
    const uint32_t wholeSeconds =
        static_cast<uint32_t>(now.local.tm_hour * 3600 + now.local.tm_min * 60 + seconds);
    // Ten million nanoseconds make one hundredth, so the last value of a day is 8,639,999.
    return wholeSeconds * 100 + static_cast<uint32_t>(now.nanoseconds / 10'000'000);
}

} // namespace pc
