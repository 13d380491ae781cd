// FlacWriter: libsndfile does the encoding on the output file's descriptor; we keep its first
// error, and the output file keeps an old file when the render fails.
#include "platform/export/flac_writer.h"

#include <sndfile.h>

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

FlacWriter::FlacWriter(std::unique_ptr<OutputFile> file, std::unique_ptr<Handle> handle)
    : file_(std::move(file)), handle_(std::move(handle)) {}

// The encoder goes first: the output file then drops an unfinished new version.
FlacWriter::~FlacWriter() {
    handle_.reset();
}

std::unique_ptr<FlacWriter> FlacWriter::create(const std::string& path, uint32_t rate,
                                               const AudioTags& tags, std::string& error) {
    auto file = OutputFile::create(path, error);
    if (!file) return nullptr;
    return create(std::move(file), rate, tags, error);
}

std::unique_ptr<FlacWriter> FlacWriter::create(std::unique_ptr<OutputFile> file, uint32_t rate,
                                               const AudioTags& tags, std::string& error) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(rate);
    info.channels = kChannels;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    auto handle = std::make_unique<Handle>();
    handle->file = sf_open_fd(file->fd(), SFM_WRITE, &info, 0); // the output file closes it
    if (!handle->file) {
        error = file->shownName() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    setTag(handle->file, SF_STR_TITLE, tags.title);
    setTag(handle->file, SF_STR_ARTIST, tags.artist);
    setTag(handle->file, SF_STR_SOFTWARE, tags.software);
    return std::unique_ptr<FlacWriter>(new FlacWriter(std::move(file), std::move(handle)));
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
        error = file_->shownName() + ": " + firstError_;
        return false;
    }
    return file_->commit(error);
}

} // namespace pc
