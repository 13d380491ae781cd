// SDL2 audio device lifetime and its callback.
#include "platform/audio/audio_output.h"

#include <SDL.h>

#include "platform/audio/sound_clock.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "platform/sdl_subsystem.h"

namespace pc {

namespace {
constexpr size_t kBytesPerFrame = 2 * sizeof(int16_t);

void SDLCALL fillBuffer(void* clock, Uint8* stream, int bytes) {
    static_cast<SoundClock*>(clock)->render(reinterpret_cast<int16_t*>(stream),
                                            static_cast<size_t>(bytes) / kBytesPerFrame);
}
} // namespace

AudioOutput::AudioOutput(Machine& machine, OplCard& card, const AudioSettings& settings)
    : machine_(machine), clock_(std::make_unique<SoundClock>(machine, card)), settings_(settings) {}

std::unique_ptr<AudioOutput> AudioOutput::open(Machine& machine, OplCard& card,
                                               std::string& error) {
    return open(machine, card, AudioSettings{}, error);
}

std::unique_ptr<AudioOutput> AudioOutput::open(Machine& machine, OplCard& card,
                                               const AudioSettings& settings, std::string& error) {
    if (!startSdlSubsystem(SDL_INIT_AUDIO, error)) return nullptr;
    std::unique_ptr<AudioOutput> output(new AudioOutput(machine, card, settings));
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(OplCard::kSampleRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(settings.bufferFrames);
    wanted.callback = fillBuffer;
    wanted.userdata = output->clock_.get();
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts our rate and format to whatever the device wants.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    machine.setClockSource(ClockSource::Audio);
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 1);
    SDL_CloseAudioDevice(device_); // returns once the callback has finished for good
    machine_.setClockSource(settings_.clockAfterClose);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::pause() {
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
}

void AudioOutput::resume() {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
}

} // namespace pc
