// Frames at the chip's rate into an exporter at another rate, through SDL2's audio stream
// converter (the resampler SDL itself uses for the audio device).
//
// SDL2's stream rounds its output down on every put and holds back the end of the input at the
// flush, so it is fed here in blocks of exactly one second of input (a whole number of output
// frames for any rate), the end is pushed out with silence, and the output is cut to the exact
// length: frames in * toRate / fromRate, rounded.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/export/frame_exporter.h"

namespace pc {

class ResamplingExporter : public FrameExporter {
  public:
    // nullptr with `error` when SDL cannot convert between the two rates.
    static std::unique_ptr<ResamplingExporter> create(std::unique_ptr<FrameExporter> target,
                                                      uint32_t fromRate, uint32_t toRate,
                                                      std::string& error);
    ~ResamplingExporter() override;
    ResamplingExporter(const ResamplingExporter&) = delete;
    ResamplingExporter& operator=(const ResamplingExporter&) = delete;

    // Announces to the target the frames that many input frames become.
    void announceFrames(uint64_t frames) override;
    void addFrames(std::span<const int16_t> interleavedStereo) override;
    // Converts what is still held, passes exactly the resampled length on, finishes the target.
    bool finish(std::string& error) override;

  private:
    struct Stream; // the SDL_AudioStream, kept out of this header
    ResamplingExporter(std::unique_ptr<FrameExporter> target, std::unique_ptr<Stream> stream,
                       uint32_t fromRate, uint32_t toRate);
    void put(std::span<const int16_t> samples);
    void drain(uint64_t maxFrames);

    std::unique_ptr<FrameExporter> target_;
    std::unique_ptr<Stream> stream_;
    uint32_t fromRate_ = 0;
    uint32_t toRate_ = 0;
    std::vector<int16_t> block_;     // input not yet put: less than one second
    std::vector<int16_t> converted_; // reused for what the stream gives back
    uint64_t framesIn_ = 0;
    uint64_t framesOut_ = 0;
    bool failed_ = false;
};

} // namespace pc
