// OutputFile: a replacement file for regular files, a plain descriptor for streams, a buffer
// of its own in front of both, errno kept from the first failure.
#include "platform/export/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/replacement_file.h"
#include "platform/files/write_all.h"

namespace pc {

namespace {
constexpr size_t kBufferBytes = 1 << 16;
constexpr const char* kPseudoFileSystems[] = {"/dev/", "/proc/"};

// Names that stand for another file (/dev/stdout, /proc/self/fd/1) or a device are written
// through, never replaced: renaming over them would replace what they point at.
bool isStream(const std::string& path) {
    if (path == OutputFile::kStandardOutput) return true;
    for (const char* prefix : kPseudoFileSystems)
        if (path.rfind(prefix, 0) == 0) return true;
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

// A FIFO without a reader refuses a non-blocking open with ENXIO: the caller is told before the
// open that waits for one.
UniqueFd openStream(const std::string& path, const std::function<void()>& beforeWaiting) {
    if (path == OutputFile::kStandardOutput)
        return UniqueFd(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3));
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
    UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK));
    if (!fd.valid() && errno == ENXIO) {
        if (beforeWaiting) beforeWaiting();
        fd = UniqueFd(::open(path.c_str(), flags));
    }
    if (fd.valid()) ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Standard output sent to a regular file can have its header completed at the end, unless it
// appends: then every write lands at the end, wherever it was aimed.
bool canSeek(int fd, uint64_t& base) {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at < 0 || (::fcntl(fd, F_GETFL) & O_APPEND) != 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    base = static_cast<uint64_t>(at);
    return true;
}
} // namespace

OutputFile::OutputFile(std::string path, std::unique_ptr<ReplacementFile> replacement)
    : path_(std::move(path)), replacement_(std::move(replacement)), seekable_(true) {}

OutputFile::OutputFile(std::string path, UniqueFd stream)
    : path_(std::move(path)), stream_(std::move(stream)) {
    seekable_ = canSeek(stream_.get(), base_);
}

OutputFile::~OutputFile() = default;

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, std::string& error,
                                               const std::function<void()>& beforeWaiting) {
    const std::string shown = path == kStandardOutput ? "standard output" : path;
    if (isStream(path)) {
        UniqueFd fd = openStream(path, beforeWaiting);
        if (!fd.valid()) {
            error = shown + ": " + std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<OutputFile>(new OutputFile(path, std::move(fd)));
    }
    int e = 0;
    std::unique_ptr<ReplacementFile> replacement = ReplacementFile::open(path, e);
    if (!replacement) {
        error = shown + ": " + std::strerror(e);
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, std::move(replacement)));
}

std::string OutputFile::shownName() const {
    return path_ == kStandardOutput ? "standard output" : path_;
}

int OutputFile::fd() const {
    return replacement_ ? replacement_->fd() : stream_.get();
}

int OutputFile::target() const {
    return held_.valid() ? held_.get() : fd();
}

void OutputFile::noteError(int error) {
    if (firstErrno_ == 0) firstErrno_ = error != 0 ? error : EIO;
}

void OutputFile::holdUntilCommit() {
    if (held_.valid() || replacement_) return;
    flushBuffer();
    std::FILE* spool = std::tmpfile(); // unnamed: gone with the process whatever happens
    if (!spool) return noteError(errno);
    held_ = UniqueFd(::fcntl(::fileno(spool), F_DUPFD_CLOEXEC, 3));
    std::fclose(spool);
    if (!held_.valid()) noteError(errno);
}

void OutputFile::flushBuffer() {
    if (buffer_.empty()) return;
    if (firstErrno_ == 0)
        if (const int e = writeAll(target(), buffer_.data(), buffer_.size()); e != 0) noteError(e);
    buffer_.clear();
}

void OutputFile::write(std::span<const uint8_t> bytes) {
    if (firstErrno_ != 0 || bytes.empty()) return;
    if (buffer_.size() + bytes.size() > kBufferBytes) flushBuffer();
    if (bytes.size() >= kBufferBytes) {
        if (const int e = writeAll(target(), bytes.data(), bytes.size()); e != 0) noteError(e);
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void OutputFile::write(std::span<const std::byte> bytes) {
    write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void OutputFile::writeAt(uint64_t offset, std::span<const uint8_t> bytes) {
    flushBuffer();
    if (firstErrno_ != 0) return;
    if (!held_.valid() && !seekable_) return noteError(ESPIPE);
    const uint64_t at = held_.valid() ? offset : base_ + offset;
    if (const int e = writeAllAt(target(), bytes.data(), bytes.size(), at); e != 0) noteError(e);
}

int OutputFile::copyHeldOut() {
    if (::lseek(held_.get(), 0, SEEK_SET) < 0) return errno;
    std::vector<uint8_t> chunk(kBufferBytes);
    for (;;) {
        const ssize_t got = ::read(held_.get(), chunk.data(), chunk.size());
        if (got == 0) return 0;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (const int e = writeAll(fd(), chunk.data(), static_cast<size_t>(got)); e != 0) return e;
    }
}

bool OutputFile::commit(std::string& error) {
    flushBuffer();
    if (firstErrno_ == 0 && held_.valid())
        if (const int e = copyHeldOut(); e != 0) noteError(e);
    if (firstErrno_ == 0 && replacement_)
        if (const int e = replacement_->commit(); e != 0) noteError(e);
    if (firstErrno_ != 0) {
        error = shownName() + ": " + std::strerror(firstErrno_);
        return false;
    }
    return true;
}

} // namespace pc
