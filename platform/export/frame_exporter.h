// A file that takes rendered sound: interleaved 16-bit stereo frames, left first.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace pc {

class FrameExporter {
  public:
    virtual ~FrameExporter() = default;

    // Before the first frame: how many frames at the rate the exporter was opened with are to
    // come, for a stream whose header must say so first. Ignored by those that need not know.
    virtual void announceFrames(uint64_t /*frames*/) {}
    // Appends frames at the rate the exporter was opened with. A write error is remembered and
    // reported by finish, so that the render loop stays free of error paths.
    virtual void addFrames(std::span<const int16_t> interleavedStereo) = 0;
    // Completes the file. False, with `error` set, when anything could not be written. An
    // exporter that was not finished successfully leaves an old file as it was (a stream keeps what
    // went out) when it is destroyed.
    virtual bool finish(std::string& error) = 0;
};

} // namespace pc
