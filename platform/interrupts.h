// The PC timer (PIT channel 0), the interrupt vectors and "interrupts off", which is one lock.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace pc {

class InterruptController {
  public:
    using Handler = std::function<void()>;
    static constexpr uint8_t kTimerVector = 0x08;
    static constexpr uint32_t kPitHz = 1193182;

    InterruptController();

    Handler getVector(uint8_t number) const;
    void setVector(uint8_t number, Handler handler);

    // Ports 43h and 40h of the PIT: mode byte, then the divisor's low and high bytes.
    void pitCommand(uint8_t value);
    void pitData(uint8_t value);
    uint32_t divisor() const; // 1..65536
    double tickHz() const { return static_cast<double>(kPitHz) / divisor(); }

    // Runs the timer vector with interrupts off; the foreground never runs inside it.
    void fireTick();
    uint64_t ticksFired() const;

    // "Interrupts off" for the foreground, and the tick's own exclusion.
    std::recursive_mutex& lock() { return lock_; }

  private:
    mutable std::recursive_mutex lock_;
    std::map<uint8_t, Handler> vectors_;
    uint32_t divisor_ = 65536;
    uint16_t latch_ = 0;
    bool highByteNext_ = false;
    uint64_t ticks_ = 0;
    uint64_t biosTicks_ = 0; // the BIOS clock's own count, kept by its handler
};

} // namespace pc
