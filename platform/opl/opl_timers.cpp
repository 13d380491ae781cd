// Timer overflow bookkeeping: flags are brought up to date lazily, whenever the clock is looked at.
#include "platform/opl/opl_timers.h"

#include "platform/opl/opl_registers.h"

namespace pc {

void OplTimers::Timer::start(uint64_t nowUs) {
    running = true;
    reloadedAtUs = nowUs;
    loadedPeriodUs = periodUs();
}

void OplTimers::Timer::catchUp(uint64_t nowUs) {
    if (!running || nowUs < reloadedAtUs || nowUs - reloadedAtUs < loadedPeriodUs) return;
    // The period in progress ran on the count loaded at its start; later ones reload the current
    // count, so a new count takes effect from the next overflow, as on the chip.
    uint64_t overflowAt = reloadedAtUs + loadedPeriodUs;
    loadedPeriodUs = periodUs();
    overflowAt += (nowUs - overflowAt) / loadedPeriodUs * loadedPeriodUs;
    reloadedAtUs = overflowAt;
    if (!masked) flag = true;
}

void OplTimers::catchUp(uint64_t nowUs) {
    for (Timer& t : timers_) t.catchUp(nowUs);
}

void OplTimers::writeCount(int timer, uint8_t count, uint64_t nowUs) {
    catchUp(nowUs);
    timers_[static_cast<size_t>(timer)].count = count;
}

void OplTimers::writeControl(uint8_t value, uint64_t nowUs) {
    catchUp(nowUs);
    if (value & opl::kTimerIrqReset) {
        for (Timer& t : timers_) t.flag = false;
        return;
    }
    const std::array<uint8_t, 2> maskBits{opl::kTimerMask1, opl::kTimerMask2};
    const std::array<uint8_t, 2> startBits{opl::kTimerStart1, opl::kTimerStart2};
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        t.masked = (value & maskBits[i]) != 0;
        if (t.masked) t.flag = false; // a masked timer's flag reads clear
        const bool start = (value & startBits[i]) != 0;
        if (start && !t.running) t.start(nowUs);
        if (!start) t.running = false;
    }
}

uint8_t OplTimers::statusFlags(uint64_t nowUs) {
    catchUp(nowUs);
    uint8_t flags = 0;
    if (timers_[0].flag) flags |= opl::kStatusTimer1;
    if (timers_[1].flag) flags |= opl::kStatusTimer2;
    if (flags) flags |= opl::kStatusIrq;
    return flags;
}

} // namespace pc
