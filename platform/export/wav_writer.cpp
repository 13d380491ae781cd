// WavWriter: a provisional header first, the real sizes patched in by finish.
#include "platform/export/wav_writer.h"

#include <algorithm>
#include <bit>

#include "platform/export/little_endian.h"

namespace pc {

namespace {
// Writes 16-bit stereo PCM to an OutputFile as the blocks arrive. The first addFrames, or finish
// if none came, has startData put out the header, so announceFrames counts only before that.
// dataBytes_ tallies what putFrames has handed over: it limits later blocks and tells finish how
// much silence to add or which sizes to write back. tooLong_ records a dropped block and makes
// finish fail before the commit.
constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr uint32_t kFormatBlockBytes = 16;
// 4 for "WAVE", 24 for the format block with its tag and size, 8 for the "data" tag and size.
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
    return create(std::move(file), rate);
}

std::unique_ptr<WavWriter> WavWriter::create(std::unique_ptr<OutputFile> file, uint32_t rate) {
    return std::unique_ptr<WavWriter>(new WavWriter(std::move(file), rate));
}

// Has no effect on a seekable file, whose sizes finish can correct, or once the header is out.
void WavWriter::announceFrames(uint64_t frames) {
    if (!started_ && !file_->seekable())
        announcedBytes_ =
            std::min(frames * kBytesPerFrame, kMaxDataBytes / kBytesPerFrame * kBytesPerFrame);
}

void WavWriter::startData() {
    if (started_) return;
    started_ = true;
    const uint64_t shownBytes =
        file_->seekable()
            ? 0
            : announcedBytes_.value_or(kMaxDataBytes / kBytesPerFrame * kBytesPerFrame);
    file_->write(wavHeader(rate_, static_cast<uint32_t>(shownBytes)));
}

void WavWriter::putFrames(std::span<const int16_t> interleavedStereo) {
    if constexpr (std::endian::native == std::endian::little) {
        file_->write(std::as_bytes(interleavedStereo)); // already the file's byte order
    } else {
        buffer_.clear();
        for (int16_t s : interleavedStereo) putU16(buffer_, static_cast<uint16_t>(s));
        file_->write(buffer_);
    }
    dataBytes_ += interleavedStereo.size() * sizeof(int16_t);
}

void WavWriter::addFrames(std::span<const int16_t> interleavedStereo) {
    startData();
    uint64_t bytes = interleavedStereo.size() * sizeof(int16_t);
    // dataBytes_ never passes the announced size, so the subtraction cannot wrap. With 4000 bytes
    // announced and 3600 written, a block of 800 bytes is cut to 400, which is 200 samples.
    if (announcedBytes_) bytes = std::min(bytes, *announcedBytes_ - dataBytes_);
    // A block that would cross the limit is dropped whole, since the header's 32-bit sizes could
    // not describe it.
    if (dataBytes_ + bytes > kMaxDataBytes) {
        tooLong_ = true;
        return;
    }
    putFrames(interleavedStereo.first(static_cast<size_t>(bytes / sizeof(int16_t))));
}

bool WavWriter::finish(std::string& error) {
    startData();
    if (tooLong_) {
        error = file_->shownName() + ": too long for a WAV file (4 GiB); try .flac";
        return false;
    }
    if (announcedBytes_) { // a stream promised this length
        const std::vector<int16_t> silence(4096, 0);
        while (dataBytes_ < *announcedBytes_) {
            // Counted in samples, not frames: 400 missing bytes ask for 200 zeros.
            const uint64_t missing = (*announcedBytes_ - dataBytes_) / sizeof(int16_t);
            putFrames(std::span(silence).first(
                static_cast<size_t>(std::min<uint64_t>(missing, silence.size()))));
        }
    }
    if (file_->seekable()) file_->writeAt(0, wavHeader(rate_, static_cast<uint32_t>(dataBytes_)));
    return file_->commit(error);
}

} // namespace pc
