// Sound out of the host's speakers: an SDL2 audio device whose callback renders the card and
// drives the machine's tick clock.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/clock_source.h"

namespace pc {

class Machine;
class OplCard;
class SoundClock;

struct AudioSettings {
    int bufferFrames = 512; // about 10 ms at the chip's rate: the latency of every sound
    // Who ticks the machine once the device has closed (the host clock for a program that
    // keeps running, the virtual clock for one that only renders after this).
    ClockSource clockAfterClose = ClockSource::Host;
};

// While the card rests (a silent chip with every key off, see RestDetector) the device sleeps
// and the host clock ticks the machine; the write that wakes the card wakes the device, and
// the audio clock takes over again. What the device misses is exact silence, so nothing clicks,
// and the ticks go on at their rate throughout.
class AudioOutput {
  public:
    // Opens the default device at the chip's rate (SDL converts to the device's own), sets the
    // machine's clock to the audio clock and starts. Without a device: nullptr, and `error`
    // says why; SDL's audio stays initialised until the process ends, so that neither the
    // start nor the exit waits for its driver to wind down.
    static std::unique_ptr<AudioOutput> open(Machine& machine, OplCard& card, std::string& error);
    static std::unique_ptr<AudioOutput> open(Machine& machine, OplCard& card,
                                             const AudioSettings& settings, std::string& error);

    // Stops and closes the device, leaving nothing playing, and hands the ticks to the clock
    // of the settings (the host clock by default).
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // A paused device renders nothing, so the chip's sound and the machine's ticks stop
    // together and go on where they were on resume.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // The device sleeps because the card rests.
    bool sleeping() const;

    // For a program on its way out: the device stops calling back and the ticks go to the
    // clock of the settings, but the device itself is left for the end of the process, as
    // closing it waits for SDL to drain two buffers of silence. Dropping the output then
    // closes nothing.
    void leaveToProcessExit();

  private:
    AudioOutput(Machine& machine, OplCard& card, const AudioSettings& settings);
    static void fill(void* self, uint8_t* stream, int bytes);
    void askToSleep(bool sleep);
    void keepRests(std::stop_token stop);
    void applyState();
    void stopCallingBack();

    Machine& machine_;
    OplCard& card_;
    std::unique_ptr<SoundClock> clock_;
    AudioSettings settings_;
    uint32_t device_ = 0; // SDL_AudioDeviceID; 0 until opened
    bool paused_ = false;
    bool leftToExit_ = false;

    // The device is put to sleep and woken by a thread of its own: the callback and the card's
    // write run under locks that SDL's pause must never wait behind. askMutex_ is taken last,
    // and only around the flag.
    mutable std::mutex askMutex_; // taken briefly by the callback and the waking write
    std::condition_variable_any asked_;
    bool sleepWanted_ = false;
    std::mutex applyMutex_; // the device's state and the clock: changed by one thread at a time
    std::atomic<bool> sleeping_{false};
    std::jthread keeper_;
};

} // namespace pc
