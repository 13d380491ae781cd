// ResamplingExporter: one-second blocks in, whatever the converter has ready out.
#include "platform/export/resampler.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace pc {

namespace {
constexpr int kChannels = 2;
constexpr size_t kDrainSamples = 16384; // per SDL_AudioStreamGet call, both channels counted
} // namespace

struct ResamplingExporter::Stream {
    SDL_AudioStream* stream = nullptr;
    ~Stream() {
        if (stream) SDL_FreeAudioStream(stream);
    }
};

ResamplingExporter::ResamplingExporter(std::unique_ptr<FrameExporter> target,
                                       std::unique_ptr<Stream> stream, uint32_t fromRate,
                                       uint32_t toRate)
    : target_(std::move(target)), stream_(std::move(stream)), fromRate_(fromRate), toRate_(toRate),
      converted_(kDrainSamples) {
    block_.reserve(size_t{fromRate} * kChannels);
}

ResamplingExporter::~ResamplingExporter() = default;

std::unique_ptr<ResamplingExporter>
ResamplingExporter::create(std::unique_ptr<FrameExporter> target, uint32_t fromRate,
                           uint32_t toRate, std::string& error) {
    auto stream = std::make_unique<Stream>();
    stream->stream = SDL_NewAudioStream(AUDIO_S16SYS, kChannels, static_cast<int>(fromRate),
                                        AUDIO_S16SYS, kChannels, static_cast<int>(toRate));
    if (!stream->stream) {
        error = "cannot resample to " + std::to_string(toRate) + " Hz: " + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<ResamplingExporter>(
        new ResamplingExporter(std::move(target), std::move(stream), fromRate, toRate));
}

void ResamplingExporter::put(std::span<const int16_t> samples) {
    if (failed_ || samples.empty()) return;
    if (SDL_AudioStreamPut(stream_->stream, samples.data(),
                           static_cast<int>(samples.size_bytes())) != 0)
        failed_ = true;
}

void ResamplingExporter::drain(uint64_t maxFrames) {
    while (!failed_) {
        const int bytes = SDL_AudioStreamGet(stream_->stream, converted_.data(),
                                             static_cast<int>(converted_.size() * sizeof(int16_t)));
        if (bytes < 0) failed_ = true;
        if (bytes <= 0) return;
        const uint64_t frames =
            std::min<uint64_t>(static_cast<size_t>(bytes) / (kChannels * sizeof(int16_t)),
                               maxFrames - std::min(maxFrames, framesOut_));
        target_->addFrames(std::span(converted_.data(), static_cast<size_t>(frames) * kChannels));
        framesOut_ += frames;
    }
}

void ResamplingExporter::announceFrames(uint64_t frames) {
    target_->announceFrames((frames * toRate_ + fromRate_ / 2) / fromRate_);
}

void ResamplingExporter::addFrames(std::span<const int16_t> interleavedStereo) {
    framesIn_ += interleavedStereo.size() / kChannels;
    const size_t blockSamples = size_t{fromRate_} * kChannels;
    while (!interleavedStereo.empty()) {
        const size_t take = std::min(blockSamples - block_.size(), interleavedStereo.size());
        block_.insert(block_.end(), interleavedStereo.begin(),
                      interleavedStereo.begin() + static_cast<long>(take));
        interleavedStereo = interleavedStereo.subspan(take);
        if (block_.size() < blockSamples) break;
        put(block_);
        block_.clear();
        drain(std::numeric_limits<uint64_t>::max());
    }
}

bool ResamplingExporter::finish(std::string& error) {
    const uint64_t exactFrames = (framesIn_ * toRate_ + fromRate_ / 2) / fromRate_;
    block_.resize(size_t{fromRate_} * kChannels * 2, 0); // the held end, pushed out by silence
    put(block_);
    block_.clear();
    if (!failed_ && SDL_AudioStreamFlush(stream_->stream) != 0) failed_ = true;
    drain(exactFrames);
    if (failed_) {
        error = std::string("resampling failed: ") + SDL_GetError();
        return false;
    }
    return target_->finish(error);
}

} // namespace pc
