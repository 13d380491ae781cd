// Sound out of the host's speakers: an SDL2 audio device whose callback renders the card and
// drives the machine's tick clock.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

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

class AudioOutput {
  public:
    // Opens the default device at the chip's rate (SDL converts to the device's own), sets the
    // machine's clock to the audio clock and starts. Without a device: nullptr, and `error`
    // says why.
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

  private:
    AudioOutput(Machine& machine, OplCard& card, const AudioSettings& settings);

    Machine& machine_;
    std::unique_ptr<SoundClock> clock_;
    AudioSettings settings_;
    uint32_t device_ = 0; // SDL_AudioDeviceID; 0 until opened
    bool paused_ = false;
};

} // namespace pc
