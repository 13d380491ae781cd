// The detection sequence, step by step, with its messages.
#include "tracker/sound/opl_detection.h"

#include "common/textui/text_screen.h"
#include "platform/machine.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/opl_driver.h"

namespace marvolt {

namespace {
constexpr uint8_t kTimerControl = 0x04;
constexpr uint8_t kTimer1Count = 0x02;
constexpr uint8_t kMaskBothTimers = 0x60;
constexpr uint8_t kResetFlags = 0x80;
constexpr uint8_t kStartTimer1 = 0x21;
constexpr uint8_t kStatusFlags = 0xE0;
constexpr uint8_t kTimer1Expired = 0xC0;
constexpr uint32_t kTimerWaitMs = 100;

constexpr const char* kNoChip = "No OPL2 or OPL3 - synthesizer chip detected! No sound";
constexpr const char* kOpl2Found = "OPL2 succesfully detected";
constexpr const char* kOpl3AtFixedPort = "OPL3 succesfully detected at 388h (904)";
constexpr uint8_t kMessageFg = 13, kMessageBg = 1;

uint8_t readStatus(uint16_t port) {
    return pc::machine().in(port);
}

uint16_t configuredPort() {
    pc::InterruptsOff lock;
    return tracker().oplPort.indexPort;
}

bool detectAtConfigured() {
    return detectOpl2(configuredPort());
}
bool detectAtFixed() {
    return detectOpl2(kFixedOplPort);
}
bool opl3AtConfigured() {
    return detectOpl3(configuredPort());
}
bool opl3AtFixed() {
    return detectOpl3(kFixedOplPort);
}

void setFlags(bool soundPresent, bool opl3Present) {
    pc::InterruptsOff lock;
    tracker().sound.soundPresent = soundPresent;
    tracker().sound.opl3Present = opl3Present;
}

std::string opl3AtConfiguredMessage() {
    pc::InterruptsOff lock;
    const OplPort& port = tracker().oplPort;
    return "OPL3 succesfully detected at " + decimal(port.portLabel) + "h (" +
           decimal(port.indexPort) + ")";
}
} // namespace

bool detectOpl2(uint16_t port) {
    auto write = port == kFixedOplPort ? writeFixed : writeBank0;
    write(kTimerControl, kMaskBothTimers);
    write(kTimerControl, kResetFlags);
    pc::machine().delayMs(kTimerWaitMs);
    const uint8_t before = readStatus(port);
    write(kTimer1Count, 0xFF);
    write(kTimerControl, kStartTimer1);
    pc::machine().delayMs(kTimerWaitMs);
    const uint8_t after = readStatus(port);
    write(kTimerControl, kMaskBothTimers);
    write(kTimerControl, kResetFlags);
    return (before & kStatusFlags) == 0 && (after & kStatusFlags) == kTimer1Expired;
}

bool detectOpl3(uint16_t port) {
    return readStatus(port) == 0x00;
}

std::string runDetection() {
    bool soundPresent = false, opl3Present = false;
    std::string message = kNoChip;
    if (detectAtFixed()) {
        soundPresent = true;
        message = kOpl2Found;
    }
    if (detectAtConfigured()) {
        soundPresent = true;
        message = kOpl2Found;
    }
    if (detectAtFixed() && opl3AtFixed()) {
        message = kOpl3AtFixedPort;
        opl3Present = true;
    }
    if (detectAtConfigured() && opl3AtConfigured()) {
        message = opl3AtConfiguredMessage();
        opl3Present = true;
    }
    if (opl3Present) soundPresent = true;
    setFlags(soundPresent, opl3Present);
    showStatus(message, kMessageFg, kMessageBg);

    // The configured port holds no chip but 388h does: use 388h.
    if (!opl3AtConfigured() && !detectAtConfigured() && detectAtFixed()) {
        opl3Present = opl3AtFixed();
        setFlags(soundPresent, opl3Present);
        pc::InterruptsOff lock;
        tracker().oplPort = OplPort{};
    }
    return message;
}

} // namespace marvolt
