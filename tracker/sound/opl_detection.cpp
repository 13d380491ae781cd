// The detection sequence, step by step, with its messages.
#include "tracker/sound/replay.h"

#include "platform/machine.h"
#include "platform/opl/opl_registers.h"
#include "tracker/sound/opl_driver.h"

namespace marvolt {

namespace {
constexpr uint8_t kMaskBothTimers = opl::kTimerMask1 | opl::kTimerMask2;
// Timer 2 stays masked here, so only timer 1 can raise a flag during the test.
constexpr uint8_t kStartTimer1 = opl::kTimerMask2 | opl::kTimerStart1;
// The timer counts up from this value, so FFh overflows on its next step; the 100 ms wait covers
// about 1250 such steps.
constexpr uint8_t kOneTimerStep = 0xFF; // timer 1 overflows after one 80 us step
constexpr uint32_t kTimerWaitMs = 100;

constexpr const char* kNoChip = "No OPL2 or OPL3 - synthesizer chip detected! No sound";
constexpr const char* kOpl2Found = "OPL2 succesfully detected";
constexpr const char* kOpl3AtFixedPort = "OPL3 succesfully detected at 388h (904)";

// The four probes of the sequence; each one runs on the chip again when asked.
struct Probes {
    Replay& replay;

    uint16_t configuredPort() const {
        pc::InterruptsOff lock(replay.machine());
        return replay.port.indexPort;
    }
    // The lock inside configuredPort ends before the probe starts, so it is not held through the
    // probe's two 100 ms waits.
    bool opl2AtConfigured() const { return replay.detectOpl2(configuredPort()); }
    bool opl2AtFixed() const { return replay.detectOpl2(kFixedOplPort); }
    bool opl3AtConfigured() const { return replay.detectOpl3(configuredPort()); }
    bool opl3AtFixed() const { return replay.detectOpl3(kFixedOplPort); }

    void setFlags(bool soundPresent, bool opl3Present) const {
        pc::InterruptsOff lock(replay.machine());
        replay.sound.soundPresent = soundPresent;
        replay.sound.opl3Present = opl3Present;
    }

    // Label and number are read under one lock so that both describe the same port, as in "388h
    // (904)".
    std::string opl3AtConfiguredMessage() const {
        pc::InterruptsOff lock(replay.machine());
        const OplPort& port = replay.port;
        return "OPL3 succesfully detected at " + std::to_string(port.portLabel) + "h (" +
               std::to_string(port.indexPort) + ")";
    }
};
} // namespace

// The card's timers run on the machine's clock. While no song plays nothing else can notice
// the wait, so the clock jumps ahead instead of the host sleeping.
void Replay::waitForCardTimer(uint32_t ms) {
    if (isPlaying())
        machine_.delayMs(ms);
    else
        machine_.advanceClockMs(ms);
}

// Pass only 388h or the configured port: for another value the writes would go to the configured
// port while the status reads use indexPort.
bool Replay::detectOpl2(uint16_t indexPort) {
    const auto write = [&](uint8_t reg, uint8_t value) {
        if (indexPort == kFixedOplPort)
            writeFixed(reg, value);
        else
            writeBank0(reg, value);
    };
    write(opl::kTimerControl, kMaskBothTimers);
    // This needs its own write, because the chip ignores the mask and start bits of a write that
    // has the reset bit set.
    write(opl::kTimerControl, opl::kTimerIrqReset);
    waitForCardTimer(kTimerWaitMs);
    const uint8_t before = machine_.in(indexPort);
    write(opl::kTimer1Count, kOneTimerStep);
    write(opl::kTimerControl, kStartTimer1);
    waitForCardTimer(kTimerWaitMs);
    const uint8_t after = machine_.in(indexPort);
    // Stopping the timer and clearing its flags matters to detectOpl3 too, since a leftover flag
    // would make its status read nonzero.
    write(opl::kTimerControl, kMaskBothTimers);
    write(opl::kTimerControl, opl::kTimerIrqReset);
    // Both halves must hold: a port that reads FFh throughout already fails the first.
    return (before & opl::kStatusTimerBits) == 0 &&
           (after & opl::kStatusTimerBits) == opl::kStatusTimer1Expired;
}

bool Replay::detectOpl3(uint16_t indexPort) {
    return machine_.in(indexPort) == 0x00;
}

std::string Replay::runDetection(const std::function<void(const std::string&)>& show) {
    const Probes probe{*this};
    bool soundPresent = false, opl3Present = false;
    std::string message = kNoChip;
    if (probe.opl2AtFixed()) {
        soundPresent = true;
        message = kOpl2Found;
    }
    if (probe.opl2AtConfigured()) {
        soundPresent = true;
        message = kOpl2Found;
    }
    // The OPL2 test runs first, as it leaves the timer flags cleared for the status read. Later
    // matches overwrite the message, so an OPL3 at the configured port wins over one at 388h.
    if (probe.opl2AtFixed() && probe.opl3AtFixed()) {
        message = kOpl3AtFixedPort;
        opl3Present = true;
    }
    if (probe.opl2AtConfigured() && probe.opl3AtConfigured()) {
        message = probe.opl3AtConfiguredMessage();
        opl3Present = true;
    }
    // The probes are repeated, so the second OPL2 test can succeed where the first failed; this
    // keeps the two flags consistent.
    if (opl3Present) soundPresent = true;
    probe.setFlags(soundPresent, opl3Present);
    if (show) show(message);

    // The configured port holds no chip but 388h does: use 388h.
    if (!probe.opl3AtConfigured() && !probe.opl2AtConfigured() && probe.opl2AtFixed()) {
        // Read again because the flag must now describe the chip at 388h.
        opl3Present = probe.opl3AtFixed();
        probe.setFlags(soundPresent, opl3Present);
        pc::InterruptsOff lock(machine_);
        // The defaults replace index port, data port and label together; the message already shown
        // stays unchanged.
        port = OplPort{};
    }
    return message;
}

} // namespace marvolt
