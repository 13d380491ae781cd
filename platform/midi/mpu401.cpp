// Mpu401: a byte queue behind two ports.
#include "platform/midi/mpu401.h"

#include "platform/machine.h"

namespace pc {

Mpu401::Mpu401(Machine& machine) : machine_(machine) {
    machine_.attach(this);
}

Mpu401::~Mpu401() {
    machine_.detach(this);
}

bool Mpu401::claims(uint16_t port) const {
    return port == kDataPort || port == kStatusPort;
}

void Mpu401::out(uint16_t port, uint8_t value) {
    if (port != kStatusPort) return; // MIDI out is not wired to anything
    if (value != kResetCommand && value != kUartCommand) return;
    std::lock_guard guard(mutex_);
    if (value == kResetCommand) waiting_.clear();
    waiting_.push_front(kAcknowledge);
}

uint8_t Mpu401::in(uint16_t port) {
    std::lock_guard guard(mutex_);
    if (port == kStatusPort) return waiting_.empty() ? kNoDataWaiting : 0;
    if (waiting_.empty()) return kAcknowledge; // as the last byte read, on many cards
    const uint8_t byte = waiting_.front();
    waiting_.pop_front();
    return byte;
}

void Mpu401::receive(std::span<const uint8_t> bytes) {
    std::function<void()> hook;
    {
        std::lock_guard guard(mutex_);
        for (const uint8_t b : bytes) {
            if (waiting_.size() >= kMostWaiting) {
                ++dropped_;
                continue;
            }
            waiting_.push_back(b);
        }
        hook = arrivalHook_;
    }
    if (hook) hook();
}

void Mpu401::setArrivalHook(std::function<void()> hook) {
    std::lock_guard guard(mutex_);
    arrivalHook_ = std::move(hook);
}

uint64_t Mpu401::dropped() const {
    std::lock_guard guard(mutex_);
    return dropped_;
}

} // namespace pc
