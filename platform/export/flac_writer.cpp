// FlacWriter: libsndfile does the encoding; we keep its first error and remove a failed file.
#include "platform/export/flac_writer.h"

#include <sndfile.h>

#include <cstdio>

namespace pc {

namespace {
constexpr int kChannels = 2;

void setTag(SNDFILE* file, int field, const std::string& text) {
    if (!text.empty()) sf_set_string(file, field, text.c_str());
}
} // namespace

struct FlacWriter::Handle {
    SNDFILE* file = nullptr;
    ~Handle() {
        if (file) sf_close(file);
    }
};

FlacWriter::FlacWriter(std::string path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

FlacWriter::~FlacWriter() {
    handle_.reset();
    if (!finished_) std::remove(path_.c_str());
}

std::unique_ptr<FlacWriter> FlacWriter::create(const std::string& path, uint32_t rate,
                                               const AudioTags& tags, std::string& error) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = kChannels;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    auto handle = std::make_unique<Handle>();
    handle->file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!handle->file) {
        error = path + ": " + sf_strerror(nullptr);
        std::remove(path.c_str()); // libsndfile may have created it before refusing
        return nullptr;
    }
    setTag(handle->file, SF_STR_TITLE, tags.title);
    setTag(handle->file, SF_STR_ARTIST, tags.artist);
    setTag(handle->file, SF_STR_SOFTWARE, tags.software);
    return std::unique_ptr<FlacWriter>(new FlacWriter(path, std::move(handle)));
}

void FlacWriter::addFrames(std::span<const int16_t> interleavedStereo) {
    if (!firstError_.empty() || interleavedStereo.empty()) return;
    const auto frames = static_cast<sf_count_t>(interleavedStereo.size() / kChannels);
    if (sf_writef_short(handle_->file, interleavedStereo.data(), frames) != frames)
        firstError_ = sf_strerror(handle_->file);
}

bool FlacWriter::finish(std::string& error) {
    const int closed = sf_close(handle_->file);
    handle_->file = nullptr;
    if (firstError_.empty() && closed != 0) firstError_ = sf_error_number(closed);
    if (!firstError_.empty()) {
        error = path_ + ": " + firstError_;
        return false;
    }
    finished_ = true;
    return true;
}

} // namespace pc
