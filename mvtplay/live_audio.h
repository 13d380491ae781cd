// The audio device for the live player: SDL2 pulls the chip's sound through the sample-exact
// tick clock, as the tracker's own audio output does, and can also be paused, which stops the
// sound and the ticks together.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/sound_clock.h"

namespace pc {
class Machine;
class OplCard;
} // namespace pc

namespace marvolt::mvtplay {

class LiveAudio {
  public:
    // Opens the default device and starts it; the machine's ticks then come from it. Without a
    // device: nullptr, and `error` says why.
    static std::unique_ptr<LiveAudio> open(pc::Machine& machine, pc::OplCard& card,
                                           std::string& error);
    // Stops the device: no callback runs once this returns.
    ~LiveAudio();
    LiveAudio(const LiveAudio&) = delete;
    LiveAudio& operator=(const LiveAudio&) = delete;

    void setPaused(bool paused);

  private:
    LiveAudio(pc::Machine& machine, pc::OplCard& card);

    pc::Machine& machine_;
    pc::SoundClock clock_;
    uint32_t device_ = 0; // SDL_AudioDeviceID
};

} // namespace marvolt::mvtplay
