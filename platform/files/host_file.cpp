// fileKind, sameFile and readHostFile on stat(2) and read(2). The kind is checked before the
// open, so that a FIFO without a writer cannot block it, and again on the open descriptor.
#include "platform/files/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/unique_fd.h"

namespace pc {

namespace {
// Classifies paths by their stat mode and reads a regular file into memory in chunks, with a bound
// on the total. readHostFile checks kind and size by path, opens, checks the kind again and then
// reads to the end; each refusal goes through failed, which returns no bytes, even after a partial
// read. readFailureText turns that result into words and needs the same limit the read was given,
// because the result does not store it.
constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kMebibyte = 1024 * 1024;

FileKind kindOf(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Directory;
    if (S_ISFIFO(st.st_mode)) return FileKind::Fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FileKind::Device;
    return FileKind::Other;
}

HostFileRead failed(HostFileRead::Outcome outcome, int error, FileKind kind = FileKind::Regular) {
    HostFileRead r;
    r.outcome = outcome;
    r.error = error;
    r.kind = kind;
    return r;
}

// 16777216 gives "16 MiB", while 1500000 is no whole number of MiB and gives "1500000 bytes".
std::string sizeText(size_t bytes) {
    if (bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}
} // namespace

FileKind fileKind(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileKind::Missing;
    return kindOf(st);
}

std::string kindText(FileKind kind) {
    switch (kind) {
    case FileKind::Directory: return "a directory";
    case FileKind::Fifo: return "a FIFO";
    case FileKind::Device: return "a device";
    case FileKind::Other: return "a socket or other special file";
    case FileKind::Missing:
    case FileKind::Regular: break;
    }
    return {};
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Inode numbers are unique only within one device, so both must match. If either stat fails
    // the answer is false, even for two equal paths.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

HostFileRead readHostFile(const std::string& path, size_t limitBytes) {
    using Outcome = HostFileRead::Outcome;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failed(Outcome::OpenFailed, errno);
    if (kindOf(st) != FileKind::Regular) return failed(Outcome::NotRegular, 0, kindOf(st));
    if (static_cast<uint64_t>(st.st_size) > limitBytes) return failed(Outcome::TooLarge, 0);

    // Should the path have become a FIFO since the stat, O_NONBLOCK keeps the open from waiting
    // for a writer; O_NOCTTY keeps a terminal from becoming the controlling one.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return failed(Outcome::OpenFailed, errno);
    if (::fstat(fd.get(), &st) != 0) return failed(Outcome::ReadFailed, errno);
    if (kindOf(st) != FileKind::Regular) return failed(Outcome::NotRegular, 0, kindOf(st));

    HostFileRead r;
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[kChunkBytes];
    for (;;) {
        // Never 0 here, because a size above the limit has already returned; a read of 0 bytes
        // would look like the end of the file. With a limit of 100000 and 65536 bytes held, room
        // is 34465.
        const size_t room = limitBytes + 1 - r.bytes.size(); // one more tells a grown file
        const ssize_t got = ::read(fd.get(), chunk, std::min(room, sizeof chunk));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // errno is copied into the result before fd's destructor runs, so closing cannot
            // change it.
            return failed(Outcome::ReadFailed, errno);
        }
        r.bytes.insert(r.bytes.end(), chunk, chunk + got);
        if (r.bytes.size() > limitBytes) return failed(Outcome::TooLarge, 0);
    }
    return r;
}

std::string readFailureText(const HostFileRead& read, size_t limitBytes) {
    using Outcome = HostFileRead::Outcome;
    switch (read.outcome) {
    case Outcome::Read: return {};
    case Outcome::OpenFailed:
    case Outcome::ReadFailed: return std::strerror(read.error);
    case Outcome::NotRegular:
        if (read.kind == FileKind::Directory) return std::strerror(EISDIR);
        return "not a regular file (" + kindText(read.kind) + ")";
    case Outcome::TooLarge: return "larger than " + sizeText(limitBytes);
    }
    return {};
}

} // namespace pc
