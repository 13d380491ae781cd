// The self-closing DOS file and the whole-file read.
#include "platform/dos/dos_file.h"

#include <utility>

namespace pc {

File::File(File&& other) noexcept
    : dos_(other.dos_), handle_(other.handle_), open_(std::exchange(other.open_, false)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        reset();
        dos_ = other.dos_;
        handle_ = other.handle_;
        open_ = std::exchange(other.open_, false);
    }
    return *this;
}

void File::reset() {
    if (open_) (void)close();
}

DosError File::open(const std::string& path, OpenMode mode) {
    reset();
    const DosError e = dos_->open(path, mode, handle_);
    open_ = e == Ok;
    return e;
}

DosError File::create(const std::string& path) {
    reset();
    const DosError e = dos_->create(path, handle_);
    open_ = e == Ok;
    return e;
}

DosError File::read(void* buffer, size_t count, size_t& got) {
    got = 0;
    return open_ ? dos_->read(handle_, buffer, count, got) : InvalidHandle;
}

DosError File::write(const void* buffer, size_t count, size_t& written) {
    written = 0;
    return open_ ? dos_->write(handle_, buffer, count, written) : InvalidHandle;
}

DosError File::seek(uint32_t position) {
    return open_ ? dos_->seek(handle_, position) : InvalidHandle;
}

DosError File::size(uint32_t& out) {
    return open_ ? dos_->size(handle_, out) : InvalidHandle;
}

DosError File::position(uint32_t& out) {
    return open_ ? dos_->position(handle_, out) : InvalidHandle;
}

DosError File::flush() {
    return open_ ? dos_->flush(handle_) : InvalidHandle;
}

DosError File::close() {
    if (!open_) return InvalidHandle;
    open_ = false;
    return dos_->close(handle_);
}

WholeFile readWholeFile(Dos& dos, const std::string& path, size_t limitBytes) {
    WholeFile result;
    File file(dos);
    if ((result.error = file.open(path, OpenMode::Read)) != Ok) return result;
    if ((result.error = file.size(result.size)) != Ok) return result;
    if (result.size > limitBytes) {
        result.error = InsufficientMemory;
        return result;
    }
    result.bytes.resize(result.size);
    size_t got = 0;
    if ((result.error = file.read(result.bytes.data(), result.bytes.size(), got)) != Ok) {
        result.bytes.clear();
        return result;
    }
    result.bytes.resize(got);
    return result;
}

} // namespace pc
