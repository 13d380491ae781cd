// An MPU-401 in UART mode on the I/O bus: data at 330h, status and commands at 331h. The host
// side hands it the bytes a MIDI system delivers; the program reads them as a DOS program would.
// Status bit 7 (data set ready) is clear while a byte waits; bit 6 (data receive ready) is clear
// while a command or byte can be written. The reset command FFh and the UART command 3Fh are
// each answered with FEh ahead of any MIDI byte.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>

#include "platform/io_device.h"

namespace pc {

class Machine;

class Mpu401 : public IoDevice {
  public:
    static constexpr uint16_t kDataPort = 0x330;
    static constexpr uint16_t kStatusPort = 0x331;
    static constexpr uint8_t kNoDataWaiting = 0x80; // status bit 7: set while nothing waits
    static constexpr uint8_t kCannotTake = 0x40;    // status bit 6: never set here
    static constexpr uint8_t kResetCommand = 0xFF;
    static constexpr uint8_t kUartCommand = 0x3F;
    static constexpr uint8_t kAcknowledge = 0xFE;
    // Bytes waiting beyond this are dropped, newest first (a program that never reads).
    static constexpr size_t kMostWaiting = 64 * 1024;

    // Attaches to the machine's bus; detaches in the destructor.
    explicit Mpu401(Machine& machine);
    ~Mpu401() override;
    Mpu401(const Mpu401&) = delete;
    Mpu401& operator=(const Mpu401&) = delete;

    bool claims(uint16_t port) const override;
    void out(uint16_t port, uint8_t value) override;
    uint8_t in(uint16_t port) override;

    // Host side, any thread: bytes from the MIDI system. Calls the arrival hook afterwards.
    void receive(std::span<const uint8_t> bytes);
    // Called (outside the device's lock) after bytes arrive: the machine wakes its key waits.
    void setArrivalHook(std::function<void()> hook);
    // Bytes dropped because the program did not read them in time.
    uint64_t dropped() const;

  private:
    Machine& machine_;
    mutable std::mutex mutex_;
    std::deque<uint8_t> waiting_;
    uint64_t dropped_ = 0;
    std::function<void()> arrivalHook_;
};

} // namespace pc
