// Timer vectors, PIT divisor and the tick.
#include "platform/interrupts.h"

namespace pc {

InterruptController::InterruptController() {
    // The BIOS's own timer handler only counts its ticks; the host's clock never depends on it.
    vectors_[kTimerVector] = [this] { ++biosTicks_; };
}

InterruptController::Handler InterruptController::getVector(uint8_t number) const {
    std::lock_guard guard(lock_);
    auto it = vectors_.find(number);
    return it == vectors_.end() ? Handler{} : it->second;
}

void InterruptController::setVector(uint8_t number, Handler handler) {
    std::lock_guard guard(lock_);
    vectors_[number] = std::move(handler);
}

void InterruptController::pitCommand(uint8_t) {
    std::lock_guard guard(lock_);
    highByteNext_ = false;
}

void InterruptController::pitData(uint8_t value) {
    std::lock_guard guard(lock_);
    if (!highByteNext_) {
        latch_ = value;
        highByteNext_ = true;
        return;
    }
    latch_ = static_cast<uint16_t>(latch_ | (value << 8));
    highByteNext_ = false;
    divisor_ = latch_ == 0 ? 65536u : latch_;
}

uint32_t InterruptController::divisor() const {
    std::lock_guard guard(lock_);
    return divisor_;
}

void InterruptController::fireTick() {
    std::lock_guard guard(lock_);
    ++ticks_;
    auto it = vectors_.find(kTimerVector);
    if (it != vectors_.end() && it->second) it->second();
}

uint64_t InterruptController::ticksFired() const {
    std::lock_guard guard(lock_);
    return ticks_;
}

} // namespace pc
