// timerTick, step by step. It runs with the tick's own exclusion held, so the foreground never
// sees a half-done tick.
#include "tracker/sound/timer_tick.h"

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/effects.h"
#include "tracker/sound/row_sequencer.h"

namespace marvolt {

namespace {
constexpr uint16_t kPitMode = 0x43, kPitChannel0 = 0x40;
constexpr uint8_t kChannel0SquareWave = 0x36; // channel 0, low then high byte, mode 3, binary
constexpr uint16_t kReplayDivisor = 23864;    // 1193182 / 23864 = 50 Hz
constexpr uint16_t kStandardDivisor = 0xFFFF;
constexpr uint16_t kPicCommand = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kTicksPerSecond = 50;
constexpr uint8_t kFiveTicks = 5;
constexpr uint8_t kBeatTicks = 7;
constexpr uint8_t kChainPhases = 3; // the previous handler sees every third tick

void acknowledgeInterrupt() {
    pc::machine().out(kPicCommand, kEndOfInterrupt);
}

void countTime(ReplayState& r) {
    --r.fiveCounter;
    if (--r.elapsed.ticks == 0) {
        if (++r.elapsed.seconds > 59) {
            r.elapsed.seconds = 0;
            ++r.elapsed.minutes;
        }
        r.elapsed.ticks = kTicksPerSecond;
    }
    r.fiveTick = false;
    if (r.fiveCounter == 0) {
        r.fiveCounter = kFiveTicks;
        r.fiveTick = true;
    }
}

void countBeat(ReplayState& r) {
    if (r.beatCounter > 0) {
        --r.beatCounter;
    } else {
        r.beatCounter = kBeatTicks;
        r.beatFlag = true;
    }
}

void chain(Tracker& tr) {
    if (tr.replay.chainPhase == 0 && tr.previousTimerHandler)
        tr.previousTimerHandler();
    else
        acknowledgeInterrupt(); // the previous handler acknowledges its own ticks
}

void replayTick(Tracker& tr) {
    ReplayState& r = tr.replay;
    if (r.speedCounter > 0) --r.speedCounter;
    if (r.speedCounter == 0) { // a speed of 0 thus reads a row on every tick
        r.speedCounter = r.speed;
        processRow();
    }
    for (int t = 1; t <= kTracks; ++t) {
        const TrackState& ts = r.tracks[static_cast<size_t>(t)];
        const TrackSetup& setup = tr.song.tracks[static_cast<size_t>(t)];
        if (ts.effect != 0 && setup.enabled) runEffect(ts.effect, t, setup.channel);
    }
}
} // namespace

void setTimerRate(bool on) {
    const uint16_t divisor = on ? kReplayDivisor : kStandardDivisor;
    auto& m = pc::machine();
    m.out(kPitMode, kChannel0SquareWave);
    m.out(kPitChannel0, static_cast<uint8_t>(divisor & 0xFF));
    m.out(kPitChannel0, static_cast<uint8_t>(divisor >> 8));
}

void timerTick() {
    pc::InterruptsOff lock;
    Tracker& tr = tracker();
    ReplayState& r = tr.replay;
    if (r.busy) { // a nested entry only acknowledges
        acknowledgeInterrupt();
        return;
    }
    r.busy = true;
    r.rowTick = false;
    countTime(r);
    tickStatusLine();
    countBeat(r);
    chain(tr);
    if (r.playing) replayTick(tr);
    if (!r.playing) r.elapsed = ElapsedTime{};
    r.chainPhase = static_cast<uint8_t>((r.chainPhase + 1) % kChainPhases);
    r.busy = false;
}

void installTimer() {
    setTimerRate(true); // the rate before the vector, the vector before the rate at the end
    auto& interrupts = pc::machine().interrupts();
    pc::InterruptsOff lock;
    tracker().previousTimerHandler = interrupts.getVector(pc::InterruptController::kTimerVector);
    interrupts.setVector(pc::InterruptController::kTimerVector, timerTick);
}

void removeTimer() {
    setTimerRate(false);
    auto& interrupts = pc::machine().interrupts();
    pc::InterruptsOff lock;
    interrupts.setVector(pc::InterruptController::kTimerVector, tracker().previousTimerHandler);
}

} // namespace marvolt
