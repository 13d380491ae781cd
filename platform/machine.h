// The emulated PC that every program runs on: memory, video, keyboard, timer, ports, DOS.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock_source.h"
#include "platform/dac.h"
#include "platform/dos/dos.h"
#include "platform/dos/heap.h"
#include "platform/frontend.h"
#include "platform/interrupts.h"
#include "platform/io_device.h"
#include "platform/keyboard.h"
#include "platform/text_memory.h"
#include "platform/video.h"

namespace pc {

// Ends a program with an exit code; caught by the program's entry wrapper.
struct ProgramExit {
    int code = 0;
};

class Machine {
  public:
    explicit Machine(ClockSource clock = ClockSource::Virtual,
                     size_t conventionalBytes = kDefaultConventionalMemory);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    TextMemory& text() { return text_; }
    Video& video() { return video_; }
    Dac& dac() { return dac_; }
    KeyBuffer& keys() { return keys_; }
    InterruptController& interrupts() { return interrupts_; }
    Dos& dos() { return dos_; }
    DosHeap& heap() { return heap_; }

    // I/O ports: PIT 40h/43h, PIC 20h, DAC 3C8h/3C9h, and attached devices.
    void out(uint16_t port, uint8_t value);
    uint8_t in(uint16_t port);
    void attach(IoDevice* device);
    void detach(IoDevice* device);

    // BIOS keyboard: poll without spinning, and read one character.
    bool keyPressed();
    uint8_t readChar();

    void setFrontend(Frontend* frontend) { frontend_ = frontend; }
    Frontend* frontend() const { return frontend_; }

    // Machine time in microseconds (virtual in tests), a 100 ms style delay, and the tick clock.
    uint64_t micros() const;
    void delayMs(uint32_t ms);
    ClockSource clockSource() const { return clock_.load(); }
    void setClockSource(ClockSource source);
    // Tests: run `count` ticks on the calling thread, advancing virtual time with them.
    void advanceTicks(uint32_t count);

    // Standard output of the DOS program, held while a frontend owns the terminal.
    void print(const std::string& text);
    std::string takeOutput();

    [[noreturn]] void exit(int code) { throw ProgramExit{code}; }

  private:
    void hostClockLoop(std::stop_token stop);
    void fireDueVirtualTicks();

    TextMemory text_;
    Dac dac_;
    Video video_{text_, dac_};
    KeyBuffer keys_;
    InterruptController interrupts_;
    Dos dos_;
    DosHeap heap_;
    std::vector<IoDevice*> devices_;
    Frontend* frontend_ = nullptr;
    std::atomic<ClockSource> clock_{ClockSource::Virtual};
    std::atomic<uint64_t> virtualMicros_{0};
    uint64_t virtualTickMicros_ = 0; // virtual time at which the last due tick was fired
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex outputMutex_;
    std::string output_;
    std::jthread hostClock_;
};

// "Interrupts off" for the foreground: the tick cannot run while one of these lives.
class InterruptsOff {
  public:
    explicit InterruptsOff(Machine& m) : guard_(m.interrupts().lock()) {}

  private:
    std::lock_guard<std::recursive_mutex> guard_;
};

} // namespace pc
