// timerTick, step by step. It runs with the tick's own exclusion held, so the foreground never
// sees a half-done tick.
#include "tracker/sound/replay.h"

#include "platform/machine.h"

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

void acknowledgeInterrupt(pc::Machine& m) {
    m.out(kPicCommand, kEndOfInterrupt);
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

void chain(Replay& replay) {
    if (replay.state.chainPhase == 0 && replay.previousTimerHandler)
        replay.previousTimerHandler();
    else
        acknowledgeInterrupt(replay.machine()); // the previous handler acknowledges its own ticks
}

void replayTick(Replay& replay) {
    ReplayState& r = replay.state;
    if (r.speedCounter > 0) --r.speedCounter;
    if (r.speedCounter == 0) { // a speed of 0 thus reads a row on every tick
        r.speedCounter = r.speed;
        replay.processRow();
    }
    for (int t = 1; t <= kTracks; ++t) {
        const TrackState& ts = r.tracks[static_cast<size_t>(t)];
        const TrackSetup& setup = replay.song().tracks[static_cast<size_t>(t)];
        if (ts.effect != 0 && setup.enabled) replay.runEffect(ts.effect, t, setup.channel);
    }
}
} // namespace

void Replay::setTimerRate(bool on) {
    const uint16_t divisor = on ? kReplayDivisor : kStandardDivisor;
    auto& m = machine_;
    m.out(kPitMode, kChannel0SquareWave);
    m.out(kPitChannel0, static_cast<uint8_t>(divisor & 0xFF));
    m.out(kPitChannel0, static_cast<uint8_t>(divisor >> 8));
}

void Replay::timerTick() {
    pc::InterruptsOff lock(machine_);
    ReplayState& r = state;
    if (r.busy) { // a nested entry only acknowledges
        acknowledgeInterrupt(machine_);
        return;
    }
    r.busy = true;
    r.rowTick = false;
    countTime(r);
    if (statusLineTick) statusLineTick();
    countBeat(r);
    chain(*this);
    if (r.playing) replayTick(*this);
    if (!r.playing) r.elapsed = ElapsedTime{};
    r.chainPhase = static_cast<uint8_t>((r.chainPhase + 1) % kChainPhases);
    r.busy = false;
}

void Replay::installTimer() {
    setTimerRate(true); // the rate before the vector, the vector before the rate at the end
    auto& interrupts = machine_.interrupts();
    pc::InterruptsOff lock(machine_);
    previousTimerHandler = interrupts.getVector(pc::InterruptController::kTimerVector);
    interrupts.setVector(pc::InterruptController::kTimerVector, [this] { timerTick(); });
}

void Replay::removeTimer() {
    setTimerRate(false);
    auto& interrupts = machine_.interrupts();
    pc::InterruptsOff lock(machine_);
    interrupts.setVector(pc::InterruptController::kTimerVector, previousTimerHandler);
}

} // namespace marvolt
