// WavWriter: a provisional header first, the real sizes patched in by finish.
#include "platform/export/wav_writer.h"

#include <bit>

#include "platform/export/little_endian.h"

namespace pc {

namespace {
constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr uint32_t kFormatBlockBytes = 16;
constexpr uint32_t kRiffOverhead = 36; // the header after the RIFF size field, without "data"
} // namespace

std::vector<uint8_t> wavHeader(uint32_t rate, uint32_t dataBytes) {
    std::vector<uint8_t> h;
    h.reserve(WavWriter::kHeaderBytes);
    putTag(h, "RIFF");
    putU32(h, kRiffOverhead + dataBytes);
    putTag(h, "WAVE");
    putTag(h, "fmt ");
    putU32(h, kFormatBlockBytes);
    putU16(h, kPcm);
    putU16(h, kChannels);
    putU32(h, rate);
    putU32(h, rate * kBytesPerFrame);
    putU16(h, kBytesPerFrame);
    putU16(h, kBitsPerSample);
    putTag(h, "data");
    putU32(h, dataBytes);
    return h;
}

std::unique_ptr<WavWriter> WavWriter::create(const std::string& path, uint32_t rate,
                                             std::string& error) {
    auto file = OutputFile::create(path, error);
    if (!file) return nullptr;
    file->write(wavHeader(rate, 0));
    return std::unique_ptr<WavWriter>(new WavWriter(std::move(file), rate));
}

void WavWriter::addFrames(std::span<const int16_t> interleavedStereo) {
    const uint64_t bytes = interleavedStereo.size() * sizeof(int16_t);
    if (dataBytes_ + bytes > kMaxDataBytes) {
        tooLong_ = true;
        return;
    }
    if constexpr (std::endian::native == std::endian::little) {
        file_->write(std::as_bytes(interleavedStereo)); // already the file's byte order
    } else {
        buffer_.clear();
        buffer_.reserve(bytes);
        for (int16_t s : interleavedStereo) putU16(buffer_, static_cast<uint16_t>(s));
        file_->write(buffer_);
    }
    dataBytes_ += bytes;
}

bool WavWriter::finish(std::string& error) {
    if (tooLong_) {
        error = file_->path() + ": too long for a WAV file (4 GiB); try .flac";
        return false;
    }
    file_->writeAt(0, wavHeader(rate_, static_cast<uint32_t>(dataBytes_)));
    return file_->commit(error);
}

} // namespace pc
