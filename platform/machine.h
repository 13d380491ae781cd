// The emulated PC that every program runs on: memory, video, keyboard, timer, ports, DOS.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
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
#include "platform/host_messages.h"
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

// Ends a program that no one can answer any more: its input ended, or a quit signal came.
// Thrown from the key waits. A program that winds down by itself (saves its work, silences
// its sound) catches it; any other ends where its entry wrapper catches it.
struct ProgramHangUp {
    int signal = 0; // the quit signal, 0 when the input ended

    std::string reason() const; // "end of input", "SIGTERM", ...
    int exitCode() const { return signal == 0 ? 0 : 128 + signal; } // as a shell counts it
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
    HostMessages& hostMessages() { return hostMessages_; }

    // I/O ports: PIT 40h/43h, PIC 20h, DAC 3C8h/3C9h, and attached devices.
    void out(uint16_t port, uint8_t value);
    uint8_t in(uint16_t port);
    void attach(IoDevice* device);
    void detach(IoDevice* device);

    // BIOS keyboard: poll without spinning, and read one character. Both throw
    // ProgramHangUp once a quit signal came (while watched), or when the input has ended and
    // every key it gave has been read.
    bool keyPressed();
    uint8_t readChar();
    // Waits like readChar and gives the whole key: its character and the scan code of the key
    // that typed it (0 where the frontend cannot tell), as INT 16h function 0 gives them.
    BiosKey readBiosKey();
    // Quit signals end the key waits from now on (the program's own entry sets this up).
    void watchQuitSignals(bool on) { watchQuitSignals_ = on; }
    // Closing the window ends the key waits as SIGHUP does, for a program that keeps its unsaved
    // work when it hangs up; for the others it types Esc, which leads to their exit question.
    void setWindowCloseHangsUp(bool on) { windowCloseHangsUp_ = on; }
    bool windowCloseHangsUp() const { return windowCloseHangsUp_; }

    // The frontend is set and read by the program's thread; wakeKeyWaits may run meanwhile.
    void setFrontend(Frontend* frontend);
    Frontend* frontend() const { return frontend_; }
    // Any thread: input other than a key has arrived (a MIDI byte). The key wait under way, or
    // the next one, ends at once: keyPressed returns false so that the program's loop turns and
    // reads it; readChar and readBiosKey go on waiting for a key.
    void wakeKeyWaits();

    // Machine time in microseconds (virtual in tests), a 100 ms style delay, and the tick clock.
    uint64_t micros() const;
    void delayMs(uint32_t ms);
    // A wait that only the machine's own devices can notice (a card's timer), while nothing
    // else runs on the machine: its clock jumps ahead by `ms` and the ticks that fall due in
    // that span fire now, so no host time passes. On the virtual clock the same as delayMs.
    void advanceClockMs(uint32_t ms);
    ClockSource clockSource() const { return clock_.load(); }
    void setClockSource(ClockSource source);
    // Tests: run `count` ticks on the calling thread, advancing virtual time with them.
    void advanceTicks(uint32_t count);

    // Standard output of the DOS program, held while a frontend owns the terminal.
    void print(const std::string& text);
    std::string takeOutput();
    // Notes for standard error, held the same way (written after standard output).
    void printError(const std::string& text);
    std::string takeErrorOutput();

    [[noreturn]] void exit(int code) { throw ProgramExit{code}; }

  private:
    void waitForKey();
    void checkQuitSignal() const;
    void checkInputEnded() const;
    void hostClockLoop(std::stop_token stop);
    void fireDueVirtualTicks();
    void fireTicksOfSkippedTime(uint64_t skippedUs);

    TextMemory text_;
    Dac dac_;
    Video video_{text_, dac_};
    KeyBuffer keys_;
    InterruptController interrupts_;
    Dos dos_;
    DosHeap heap_;
    HostMessages hostMessages_;
    std::vector<IoDevice*> devices_;
    Frontend* frontend_ = nullptr;
    std::mutex frontendMutex_; // held while setting the frontend and while waking it
    bool watchQuitSignals_ = false;
    bool windowCloseHangsUp_ = false;
    std::atomic<ClockSource> clock_{ClockSource::Virtual};
    std::atomic<uint64_t> virtualMicros_{0};
    uint64_t virtualTickMicros_ = 0;         // virtual time at which the last due tick was fired
    std::atomic<uint64_t> skippedMicros_{0}; // host-clocked time jumped by advanceClockMs
    double skippedTickCarryUs_ = 0;          // the part of a tick period left over
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex outputMutex_;
    std::string output_;
    std::string errorOutput_;
    std::mutex hostClockMutex_;
    std::condition_variable_any hostClockWake_; // a change of clock, or the stop request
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
