// LiveAudio: SDL2 device lifetime; the callback is SoundClock::render.
#include "mvtplay/live_audio.h"

#include <SDL.h>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"

namespace marvolt::mvtplay {

namespace {
constexpr int kBufferFrames = 1024; // about 20 ms: one tick of latency for the keys
constexpr size_t kBytesPerFrame = 2 * sizeof(int16_t);

void SDLCALL fillBuffer(void* clock, Uint8* stream, int bytes) {
    static_cast<pc::SoundClock*>(clock)->render(reinterpret_cast<int16_t*>(stream),
                                                static_cast<size_t>(bytes) / kBytesPerFrame);
}
} // namespace

LiveAudio::LiveAudio(pc::Machine& machine, pc::OplCard& card)
    : machine_(machine), clock_(machine, card) {}

std::unique_ptr<LiveAudio> LiveAudio::open(pc::Machine& machine, pc::OplCard& card,
                                           std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<LiveAudio> audio(new LiveAudio(machine, card));
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(pc::OplCard::kSampleRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = fillBuffer;
    wanted.userdata = &audio->clock_;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our rate and format to the device's own.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audio->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    machine.setClockSource(pc::ClockSource::Audio);
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

LiveAudio::~LiveAudio() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_); // returns once the callback has finished for good
    machine_.setClockSource(pc::ClockSource::Virtual);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void LiveAudio::setPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

} // namespace marvolt::mvtplay
