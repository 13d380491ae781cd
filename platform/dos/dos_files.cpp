// DOS file handles over host file descriptors.
#include "platform/dos/dos.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {

constexpr mode_t kNewFileMode = 0666; // the umask decides, as for any host program

int hostFlags(OpenMode mode) {
    switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Write: return O_WRONLY;
    case OpenMode::ReadWrite: return O_RDWR;
    }
    return O_RDONLY;
}

bool mayRead(OpenMode mode) {
    return mode != OpenMode::Write;
}
bool mayWrite(OpenMode mode) {
    return mode != OpenMode::Read;
}

bool clearNonBlocking(int fd) {
    const int status = ::fcntl(fd, F_GETFL);
    return status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0;
}

uint32_t clampTo32(off_t value) {
    constexpr off_t kMax = std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value > kMax ? kMax : value);
}

} // namespace

std::optional<FileHandle> Dos::freeHandle() const {
    for (size_t i = kFirstFileHandle; i < files_.size(); ++i)
        if (!files_[i]) return static_cast<FileHandle>(i);
    return std::nullopt;
}

Dos::OpenFile* Dos::file(FileHandle h) {
    if (h < kFirstFileHandle || h >= files_.size() || !files_[h]) return nullptr;
    return &*files_[h];
}

size_t Dos::openFileCount() const {
    size_t count = 0;
    for (const auto& f : files_) count += f ? 1 : 0;
    return count;
}

DosError Dos::openHost(const std::string& path, int flags, OpenMode mode, FileHandle& h) {
    const std::optional<FileHandle> slot = freeHandle();
    if (!slot) return TooManyOpenFiles;
    const std::string host = hostPath(path);
    // A DOS disk holds only files and directories: a directory, a FIFO or a device is refused
    // as access denied. Looked at before the open, so that neither waits for a FIFO's other
    // end nor truncates a device; the descriptor itself opens without blocking and is checked
    // again, in case the name changed in between.
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return AccessDenied;
    UniqueFd fd(::open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewFileMode));
    if (!fd.valid()) return fromErrno(errno, host);
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return AccessDenied;
    if (!clearNonBlocking(fd.get())) return fromErrno(errno, host);
    files_[*slot] = OpenFile{std::move(fd), mode};
    h = *slot;
    return Ok;
}

DosError Dos::open(const std::string& path, OpenMode mode, FileHandle& h) {
    return openHost(path, hostFlags(mode), mode, h);
}

DosError Dos::create(const std::string& path, FileHandle& h) {
    return openHost(path, O_RDWR | O_CREAT | O_TRUNC, OpenMode::ReadWrite, h);
}

DosError Dos::read(FileHandle h, void* buf, size_t n, size_t& got) {
    got = 0;
    OpenFile* f = file(h);
    if (f == nullptr) return InvalidHandle;
    if (!mayRead(f->mode)) return AccessDenied;
    auto* bytes = static_cast<char*>(buf);
    while (got < n) {
        const ssize_t r = ::read(f->fd.get(), bytes + got, n - got);
        if (r == 0) break;
        if (r > 0) {
            got += static_cast<size_t>(r);
            continue;
        }
        if (errno == EINTR) continue;
        return errno == EIO ? ReadFault : fromErrno(errno);
    }
    return Ok;
}

// DOS writes nothing for a count of 0 here; truncating at the position is not offered.
DosError Dos::write(FileHandle h, const void* buf, size_t n, size_t& written) {
    written = 0;
    OpenFile* f = file(h);
    if (f == nullptr) return InvalidHandle;
    if (!mayWrite(f->mode)) return AccessDenied;
    const auto* bytes = static_cast<const char*>(buf);
    while (written < n) {
        const ssize_t w = ::write(f->fd.get(), bytes + written, n - written);
        if (w == 0) return DiskWriteError;
        if (w > 0) {
            written += static_cast<size_t>(w);
            continue;
        }
        if (errno == EINTR) continue;
        return fromErrno(errno);
    }
    return Ok;
}

DosError Dos::seek(FileHandle h, uint32_t pos) {
    OpenFile* f = file(h);
    if (f == nullptr) return InvalidHandle;
    if (::lseek(f->fd.get(), static_cast<off_t>(pos), SEEK_SET) < 0) return fromErrno(errno);
    return Ok;
}

DosError Dos::size(FileHandle h, uint32_t& out) {
    out = 0;
    OpenFile* f = file(h);
    if (f == nullptr) return InvalidHandle;
    struct stat st {};
    if (::fstat(f->fd.get(), &st) != 0) return fromErrno(errno);
    out = clampTo32(st.st_size);
    return Ok;
}

DosError Dos::position(FileHandle h, uint32_t& out) {
    out = 0;
    OpenFile* f = file(h);
    if (f == nullptr) return InvalidHandle;
    const off_t pos = ::lseek(f->fd.get(), 0, SEEK_CUR);
    if (pos < 0) return fromErrno(errno);
    out = clampTo32(pos);
    return Ok;
}

DosError Dos::flush(FileHandle h) {
    OpenFile* f = file(h);
    if (f == nullptr) return InvalidHandle;
    // Some file systems cannot sync (a read-only or special one); nothing is left to write there.
    if (::fsync(f->fd.get()) != 0 && errno != EINVAL && errno != EROFS) return fromErrno(errno);
    return Ok;
}

DosError Dos::close(FileHandle h) {
    OpenFile* f = file(h);
    if (f == nullptr) return InvalidHandle;
    const int result = f->fd.close();
    const int error = errno;
    files_[h].reset();
    return result == 0 || error == EINTR ? Ok : fromErrno(error);
}

DosError Dos::rename(const std::string& from, const std::string& to) {
    const std::string hostFrom = hostPath(from);
    const std::string hostTo = hostPath(to);
    if (::rename(hostFrom.c_str(), hostTo.c_str()) == 0) return Ok;
    const int error = errno;
    // Tell a missing source from a missing target directory.
    struct stat st {};
    const bool sourceExists = ::lstat(hostFrom.c_str(), &st) == 0;
    return fromErrno(error, sourceExists ? hostTo : hostFrom);
}

DosError Dos::remove(const std::string& path) {
    const std::string host = hostPath(path);
    if (::unlink(host.c_str()) != 0) return fromErrno(errno, host);
    return Ok;
}

} // namespace pc
