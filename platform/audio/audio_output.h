// Sound out of the host's speakers: an SDL2 audio device whose callback renders the card and
// drives the machine's tick clock.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace pc {

class Machine;
class OplCard;
class SoundClock;

class AudioOutput {
  public:
    static constexpr int kBufferFrames = 512; // about 10 ms at the chip's rate

    // Opens the default device at the chip's rate (SDL converts to the device's own) and sets the
    // machine's clock to the audio clock. Without a device: nullptr, and `error` says why.
    static std::unique_ptr<AudioOutput> open(Machine& machine, OplCard& card, std::string& error);

    // Stops and closes the device, leaving nothing playing, and hands the ticks to the host clock.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

  private:
    AudioOutput(Machine& machine, OplCard& card);

    Machine& machine_;
    std::unique_ptr<SoundClock> clock_;
    uint32_t device_ = 0; // SDL_AudioDeviceID; 0 until opened
};

} // namespace pc
