// SDL2 audio device lifetime, its callback, and its sleep while the card rests.
#include "platform/audio/audio_output.h"

#include <SDL.h>

#include "platform/audio/sound_clock.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "platform/sdl_subsystem.h"

namespace pc {

namespace {
constexpr size_t kBytesPerFrame = 2 * sizeof(int16_t);
} // namespace

AudioOutput::AudioOutput(Machine& machine, OplCard& card, const AudioSettings& settings)
    : machine_(machine), card_(card), clock_(std::make_unique<SoundClock>(machine, card)),
      settings_(settings) {}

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
    wanted.callback = [](void* self, Uint8* stream, int bytes) {
        AudioOutput::fill(self, stream, bytes);
    };
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // No allowed changes: SDL converts our rate and format to whatever the device wants.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output->device_ == 0) {
        error = SDL_GetError();
        // The subsystem stays up until the process ends: quitting it now would wait for the
        // driver's device-watching thread, which ALSA's sleeps 100 ms at a time, and a program
        // without sound would start that much later.
        return nullptr;
    }
    machine.setClockSource(ClockSource::Audio);
    AudioOutput* self = output.get();
    card.setWakeHook([self] { self->askToSleep(false); });
    output->keeper_ = std::jthread([self](std::stop_token stop) { self->keepRests(stop); });
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    stopCallingBack();
    if (leftToExit_) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Once the pause has returned, SDL calls back no more: the callback runs under the device's
// lock, which the pause takes, and looks at the pause flag each time.
void AudioOutput::stopCallingBack() {
    card_.setWakeHook({});
    keeper_.request_stop();
    if (keeper_.joinable()) keeper_.join();
    SDL_PauseAudioDevice(device_, 1);
    clock_->setTicking(true);
    machine_.setClockSource(settings_.clockAfterClose);
}

void AudioOutput::leaveToProcessExit() {
    if (device_ == 0 || leftToExit_) return;
    stopCallingBack();
    leftToExit_ = true;
}

// The callback: the rest is looked at once per buffer, after it is rendered.
void AudioOutput::fill(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    output->clock_->render(reinterpret_cast<int16_t*>(stream),
                           static_cast<size_t>(bytes) / kBytesPerFrame);
    if (output->card_.resting()) output->askToSleep(true);
}

void AudioOutput::askToSleep(bool sleep) {
    {
        std::lock_guard guard(askMutex_);
        if (sleepWanted_ == sleep) return;
        sleepWanted_ = sleep;
    }
    asked_.notify_one();
}

void AudioOutput::keepRests(std::stop_token stop) {
    for (;;) {
        {
            std::unique_lock lock(askMutex_);
            asked_.wait(lock, stop, [this] { return sleepWanted_ != sleeping_.load(); });
        }
        if (stop.stop_requested()) return;
        applyState();
    }
}

// The device runs unless the listener paused it or the card rests; the host clock ticks only
// while the card rests and the listener has not paused.
void AudioOutput::applyState() {
    std::lock_guard applied(applyMutex_);
    bool sleep = false;
    {
        std::lock_guard guard(askMutex_);
        sleep = sleepWanted_;
    }
    if (sleep == sleeping_) return;
    if (sleep) {
        // The ticks change hands before the device stops, so that none is lost or doubled.
        clock_->setTicking(false);
        if (!paused_) machine_.setClockSource(ClockSource::Host);
        SDL_PauseAudioDevice(device_, 1);
    } else {
        if (!paused_) SDL_PauseAudioDevice(device_, 0);
        machine_.setClockSource(ClockSource::Audio);
        clock_->setTicking(true);
    }
    sleeping_.store(sleep);
}

void AudioOutput::pause() {
    std::lock_guard applied(applyMutex_);
    SDL_PauseAudioDevice(device_, 1);
    // A sleeping device hands the ticks to the host clock: a pause stops them.
    machine_.setClockSource(ClockSource::Audio);
    paused_ = true;
}

void AudioOutput::resume() {
    std::lock_guard applied(applyMutex_);
    paused_ = false;
    if (sleeping_) {
        machine_.setClockSource(ClockSource::Host);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

bool AudioOutput::sleeping() const {
    return sleeping_.load();
}

} // namespace pc
