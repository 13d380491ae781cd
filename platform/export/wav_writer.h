// A RIFF WAVE file of 16-bit stereo PCM, written as the frames come and completed at the end.
//
//   offset  size  field
//   0       4     "RIFF"
//   4       4     36 + data bytes
//   8       4     "WAVE"
//   12      4     "fmt "
//   16      4     16 (size of the format block)
//   20      2     1 (PCM)
//   22      2     2 (channels)
//   24      4     frames per second
//   28      4     bytes per second (rate * 4)
//   32      2     4 (bytes per frame)
//   34      2     16 (bits per sample)
//   36      4     "data"
//   40      4     data bytes
//   44            frames, little-endian, left then right
//
// On a seekable output the sizes are patched in at the end. On a stream (a pipe to a player)
// they must come first: with a length announced before the first frame the header carries it
// and the data is made exactly that long (cut, or padded with silence); without one the header
// carries the largest sizes, which players take as "until the stream ends".
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export/frame_exporter.h"
#include "platform/export/output_file.h"

namespace pc {

class WavWriter : public FrameExporter {
  public:
    static constexpr size_t kHeaderBytes = 44;
    // RIFF sizes are 32-bit: the data stops growing below 4 GiB and finish reports it.
    static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36 - 3;

    static std::unique_ptr<WavWriter> create(const std::string& path, uint32_t rate,
                                             std::string& error);
    static std::unique_ptr<WavWriter> create(std::unique_ptr<OutputFile> file, uint32_t rate);

    void announceFrames(uint64_t frames) override;
    void addFrames(std::span<const int16_t> interleavedStereo) override;
    bool finish(std::string& error) override;

  private:
    WavWriter(std::unique_ptr<OutputFile> file, uint32_t rate)
        : file_(std::move(file)), rate_(rate) {}
    void startData();
    void putFrames(std::span<const int16_t> interleavedStereo);

    std::unique_ptr<OutputFile> file_;
    uint32_t rate_ = 0;
    uint64_t dataBytes_ = 0;
    std::optional<uint64_t> announcedBytes_; // the data size a stream's header gave
    bool started_ = false;
    bool tooLong_ = false;
    std::vector<uint8_t> buffer_; // reused for the little-endian bytes of each call
};

// The 44 header bytes for `dataBytes` of 16-bit stereo at `rate`.
std::vector<uint8_t> wavHeader(uint32_t rate, uint32_t dataBytes);

} // namespace pc
