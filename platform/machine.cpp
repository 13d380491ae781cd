// The emulated PC: port decoding, keyboard polling, clocks and program output.
#include "platform/machine.h"

#include <algorithm>
#include <csignal>

#include "platform/terminal/quit_signals.h"

namespace pc {

namespace {
constexpr uint16_t kPicCommand = 0x20;
constexpr uint16_t kPitChannel0 = 0x40;
constexpr uint16_t kPitMode = 0x43;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint8_t kOpenBus = 0xFF; // what a read of an unclaimed port returns
// How long a key poll waits in the frontend for host events: a polling program stays idle,
// and a screen that animates between keys still turns its loop 100 times a second.
constexpr int kPollWaitMs = 10;
} // namespace

Machine::Machine(ClockSource clock, size_t conventionalBytes) : heap_(conventionalBytes) {
    video_.setMode(TextMode::Cols80Rows25);
    setClockSource(clock);
}

Machine::~Machine() {
    hostClock_.request_stop(); // wakes the thread's wait at once
    if (hostClock_.joinable()) hostClock_.join();
}

void Machine::out(uint16_t port, uint8_t value) {
    switch (port) {
    case kPicCommand: return; // end of interrupt: nothing to acknowledge here
    case kPitMode: interrupts_.pitCommand(value); return;
    case kPitChannel0: interrupts_.pitData(value); return;
    case kDacWriteIndex: dac_.writeIndex(value); return;
    case kDacData: dac_.writeData(value); return;
    default: break;
    }
    for (IoDevice* d : devices_)
        if (d->claims(port)) d->out(port, value);
}

uint8_t Machine::in(uint16_t port) {
    for (IoDevice* d : devices_)
        if (d->claims(port)) return d->in(port);
    return kOpenBus;
}

void Machine::attach(IoDevice* device) {
    devices_.push_back(device);
}
void Machine::detach(IoDevice* device) {
    std::erase(devices_, device);
}

std::string ProgramHangUp::reason() const {
    switch (signal) {
    case 0: return "end of input";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(signal);
    }
}

void Machine::setFrontend(Frontend* frontend) {
    std::lock_guard guard(frontendMutex_);
    frontend_ = frontend;
}

void Machine::wakeKeyWaits() {
    std::lock_guard guard(frontendMutex_);
    if (frontend_) frontend_->wake();
}

void Machine::checkQuitSignal() const {
    if (!watchQuitSignals_) return;
    if (const int signal = QuitSignals::signalNumber(); signal != 0) throw ProgramHangUp{signal};
}

// Only once every key the input gave has been read: a script's last keys still count.
void Machine::checkInputEnded() const {
    if (!keys_.waiting() && frontend_ && frontend_->inputEnded()) throw ProgramHangUp{};
}

// A key already in the buffer was typed before any signal that may have come since: it is
// taken first, and the signal ends the program at the next wait.
bool Machine::keyPressed() {
    if (keys_.waiting()) return true;
    checkQuitSignal();
    if (frontend_) frontend_->pump(*this, kPollWaitMs);
    if (keys_.waiting()) return true;
    checkQuitSignal();
    checkInputEnded();
    return false;
}

void Machine::waitForKey() {
    while (!keys_.waiting()) {
        checkQuitSignal();
        if (!frontend_) exit(1); // nothing can ever type: end rather than hang
        frontend_->pump(*this, 20);
        checkInputEnded();
    }
}

uint8_t Machine::readChar() {
    waitForKey();
    return keys_.readChar();
}

BiosKey Machine::readBiosKey() {
    waitForKey();
    return keys_.readKey();
}

uint64_t Machine::micros() const {
    if (clock_.load() == ClockSource::Virtual) return virtualMicros_.load();
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(
               std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) +
           skippedMicros_.load();
}

void Machine::delayMs(uint32_t ms) {
    if (clock_.load() != ClockSource::Virtual) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    virtualMicros_ += static_cast<uint64_t>(ms) * 1000;
    fireDueVirtualTicks();
}

void Machine::advanceClockMs(uint32_t ms) {
    if (clock_.load() == ClockSource::Virtual) {
        delayMs(ms);
        return;
    }
    const uint64_t us = static_cast<uint64_t>(ms) * 1000;
    skippedMicros_ += us;
    fireTicksOfSkippedTime(us);
}

// The host thread or the audio device tick the time that really passes; the skipped time's
// ticks fire here, so that the tick count keeps pace with the machine's clock.
void Machine::fireTicksOfSkippedTime(uint64_t skippedUs) {
    skippedTickCarryUs_ += static_cast<double>(skippedUs);
    for (;;) {
        const double periodUs = 1e6 / interrupts_.tickHz(); // a tick may reprogram the PIT
        if (skippedTickCarryUs_ < periodUs) return;
        skippedTickCarryUs_ -= periodUs;
        interrupts_.fireTick();
    }
}

void Machine::fireDueVirtualTicks() {
    const double periodUs = 1e6 / interrupts_.tickHz();
    while (static_cast<double>(virtualMicros_.load() - virtualTickMicros_) >= periodUs) {
        virtualTickMicros_ += static_cast<uint64_t>(periodUs);
        interrupts_.fireTick();
    }
}

void Machine::advanceTicks(uint32_t count) {
    const auto periodUs = static_cast<uint64_t>(1e6 / interrupts_.tickHz());
    for (uint32_t i = 0; i < count; ++i) {
        virtualMicros_ += periodUs;
        virtualTickMicros_ = virtualMicros_;
        interrupts_.fireTick();
    }
}

void Machine::setClockSource(ClockSource source) {
    {
        std::lock_guard lock(hostClockMutex_);
        clock_.store(source);
    }
    hostClockWake_.notify_all();
    if (source == ClockSource::Host && !hostClock_.joinable())
        hostClock_ = std::jthread([this](std::stop_token stop) { hostClockLoop(stop); });
}

// Sleeps while another clock ticks the machine, and ticks on the monotonic clock while it is
// the machine's; nothing wakes it but a change of clock and the stop request.
void Machine::hostClockLoop(std::stop_token stop) {
    using clock = std::chrono::steady_clock;
    const auto isHost = [this] { return clock_.load() == ClockSource::Host; };
    auto next = clock::now();
    bool ticking = false;
    while (!stop.stop_requested()) {
        const auto period = std::chrono::duration<double>(1.0 / interrupts_.tickHz());
        std::unique_lock lock(hostClockMutex_);
        if (!isHost()) {
            hostClockWake_.wait(lock, stop, isHost);
            ticking = false;
            continue;
        }
        const auto now = clock::now();
        if (!ticking) next = now; // the first tick a period after taking over
        ticking = true;
        next += std::chrono::duration_cast<clock::duration>(period);
        if (next < now - std::chrono::milliseconds(200))
            next = now; // after a stall, don't race to catch up
        if (hostClockWake_.wait_until(lock, stop, next, [&] { return !isHost(); })) continue;
        lock.unlock();
        if (stop.stop_requested()) return;
        interrupts_.fireTick();
    }
}

void Machine::print(const std::string& text) {
    std::lock_guard guard(outputMutex_);
    output_ += text;
}

std::string Machine::takeOutput() {
    std::lock_guard guard(outputMutex_);
    return std::exchange(output_, {});
}

void Machine::printError(const std::string& text) {
    std::lock_guard guard(outputMutex_);
    errorOutput_ += text;
}

std::string Machine::takeErrorOutput() {
    std::lock_guard guard(outputMutex_);
    return std::exchange(errorOutput_, {});
}

} // namespace pc
