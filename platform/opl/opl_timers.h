// The chip's two interval timers and the status flags they raise, run on the machine's clock.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

class OplTimers {
  public:
    // Registers 02h (timer 1) and 03h (timer 2): the count the timer reloads at each overflow.
    void writeCount(int timer, uint8_t count, uint64_t nowUs);
    // Register 04h: bit 7 resets the flags (nothing else on that write), bits 6/5 mask timer 1/2
    // (a masked timer raises no flag, and masking clears its flag), bits 0/1 start timer 1/2.
    void writeControl(uint8_t value, uint64_t nowUs);
    // Status bits 7..5: IRQ, timer 1 flag, timer 2 flag.
    uint8_t statusFlags(uint64_t nowUs);
    // While none runs, the flags change only by writes.
    bool anyRunning() const { return timers_[0].running || timers_[1].running; }

  private:
    struct Timer {
        uint32_t stepUs = 0;
        uint8_t count = 0;
        bool running = false;
        bool masked = false;
        bool flag = false;
        uint64_t reloadedAtUs = 0; // start of the period in progress
        uint64_t loadedPeriodUs = 0;

        uint64_t periodUs() const { return (256u - count) * uint64_t{stepUs}; }
        void start(uint64_t nowUs);
        void catchUp(uint64_t nowUs);
    };

    void catchUp(uint64_t nowUs);

    std::array<Timer, 2> timers_{Timer{.stepUs = 80}, Timer{.stepUs = 320}};
};

} // namespace pc
