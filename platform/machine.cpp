// The emulated PC: port decoding, keyboard polling, clocks and program output.
#include "platform/machine.h"

#include <algorithm>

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
    hostClock_.request_stop();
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

bool Machine::keyPressed() {
    if (keys_.waiting()) return true;
    if (frontend_) frontend_->pump(*this, kPollWaitMs);
    return keys_.waiting();
}

uint8_t Machine::readChar() {
    while (!keys_.waiting()) {
        if (!frontend_) exit(1); // nothing can ever type: end rather than hang
        frontend_->pump(*this, 20);
    }
    return keys_.readChar();
}

uint64_t Machine::micros() const {
    if (clock_.load() == ClockSource::Virtual) return virtualMicros_.load();
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

void Machine::delayMs(uint32_t ms) {
    if (clock_.load() != ClockSource::Virtual) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    virtualMicros_ += static_cast<uint64_t>(ms) * 1000;
    fireDueVirtualTicks();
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
    clock_.store(source);
    if (source == ClockSource::Host && !hostClock_.joinable())
        hostClock_ = std::jthread([this](std::stop_token stop) { hostClockLoop(stop); });
}

void Machine::hostClockLoop(std::stop_token stop) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    while (!stop.stop_requested()) {
        const auto period = std::chrono::duration<double>(1.0 / interrupts_.tickHz());
        next += std::chrono::duration_cast<clock::duration>(period);
        const auto now = clock::now();
        if (next < now - std::chrono::milliseconds(200))
            next = now; // after a stall, don't race to catch up
        std::this_thread::sleep_until(next);
        if (clock_.load() == ClockSource::Host) interrupts_.fireTick();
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

} // namespace pc
