// The DOS time of day: the host's local time plus this machine's own offset.
#include "platform/dos/dos.h"

#include "platform/dos/rtc.h"

namespace pc {

namespace {

constexpr int32_t kCentisecondsPerDay = 24 * 60 * 60 * 100;

int32_t wrapToDay(int64_t centiseconds) {
    const int64_t wrapped = centiseconds % kCentisecondsPerDay;
    return static_cast<int32_t>(wrapped < 0 ? wrapped + kCentisecondsPerDay : wrapped);
}

} // namespace

bool Dos::setDosTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths) {
    if (hours > 23 || minutes > 59 || seconds > 59 || hundredths > 99) return false;
    const int64_t wanted = ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
    clockOffsetCentiseconds_ = wrapToDay(wanted - hostCentisecondsOfDay());
    return true;
}

DosTime Dos::dosTime() const {
    const int32_t now = wrapToDay(int64_t{hostCentisecondsOfDay()} + clockOffsetCentiseconds_);
    const int32_t seconds = now / 100;
    return {static_cast<uint8_t>(seconds / 3600), static_cast<uint8_t>(seconds / 60 % 60),
            static_cast<uint8_t>(seconds % 60), static_cast<uint8_t>(now % 100)};
}

} // namespace pc
