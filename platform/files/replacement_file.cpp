// ReplacementFile. Where the file system allows it the new version is an unnamed file
// (O_TMPFILE) that gets a name only at the commit, so that a program killed while writing
// leaves nothing behind; elsewhere it is a hidden file beside the target from the start.
#include "platform/files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>

#include "platform/files/write_all.h"

namespace pc {

namespace {
constexpr int kMostSymlinkHops = 40; // as the kernel follows them
constexpr int kNameAttempts = 100;
constexpr size_t kLongestBaseName = 200; // room for the hidden name's dot and suffix
constexpr mode_t kNewFileMode = 0666;    // the umask decides, as for any new file
constexpr mode_t kPermissionBits = 07777;
constexpr const char* kOwnDescriptors = "/proc/self/fd";

std::string directoryPart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

std::string basePart(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A hidden name beside the target that differs from one attempt and process to the next.
std::string candidateName(const std::string& directory, const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned mix = static_cast<unsigned>(now) ^ (static_cast<unsigned>(::getpid()) << 16) ^
                         (counter++ * 2654435761u);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x~", mix);
    return directory + "." + basePart(target).substr(0, kLongestBaseName) + suffix;
}

// The new version takes the old one's owner first (a change of owner may clear set-id bits),
// then its permission bits. Neither is a reason to refuse the save when the host says no.
void copyOwnerAndMode(int fd, const struct stat& old) {
    (void)::fchown(fd, old.st_uid, old.st_gid);
    (void)::fchmod(fd, old.st_mode & kPermissionBits);
}

// The directory's entry is on the disk too, so that the rename survives a power cut.
void syncDirectory(const std::string& directory) {
    UniqueFd dir(
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) (void)::fsync(dir.get());
}
} // namespace

std::string followSymlinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMostSymlinkHops; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), link, sizeof link - 1);
        if (n <= 0) return current;
        const std::string to(link, static_cast<size_t>(n));
        current = to.front() == '/' ? to : directoryPart(current) + to;
    }
    return current; // a loop: opening it reports ELOOP
}

ReplacementFile::ReplacementFile(std::string target, std::string directory) noexcept
    : target_(std::move(target)), directory_(std::move(directory)) {}

ReplacementFile::~ReplacementFile() {
    fd_.reset();
    if (!committed_ && !tempPath_.empty()) (void)::unlink(tempPath_.c_str());
}

std::unique_ptr<ReplacementFile> ReplacementFile::open(const std::string& path, int& error) {
    error = 0;
    std::string target = followSymlinks(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        error = errno;
        return nullptr;
    }
    if (exists && S_ISDIR(old.st_mode)) error = EISDIR;
    if (exists && !error && !S_ISREG(old.st_mode)) error = EINVAL;
    if (exists && !error) {
        // A rename would replace even a file we may not write; the host's own check decides.
        UniqueFd probe(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (!probe.valid()) error = errno;
    }
    if (error) return nullptr;

    std::string directory = directoryPart(target);
    std::unique_ptr<ReplacementFile> file(
        new ReplacementFile(std::move(target), std::move(directory)));
    error = file->openUnnamed();
    if (error < 0) error = file->openNamed();
    if (error) return nullptr;
    if (exists) copyOwnerAndMode(file->fd(), old);
    return file;
}

// -1 when the file system or the host offers no unnamed files: then a named one is used.
int ReplacementFile::openUnnamed() {
    if (::access(kOwnDescriptors, X_OK) != 0) return -1; // no way to give it a name later
    const std::string dir = directory_.empty() ? "." : directory_;
    fd_ = UniqueFd(::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
    if (fd_.valid()) return 0;
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return -1;
    return errno;
}

int ReplacementFile::openNamed() {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = candidateName(directory_, target_);
        fd_ = UniqueFd(
            ::open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kNewFileMode));
        if (fd_.valid()) {
            tempPath_ = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// The unnamed file gets a hidden name beside the target, for the rename.
int ReplacementFile::name() {
    const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(fd_.get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = candidateName(directory_, target_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempPath_ = std::move(candidate);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int ReplacementFile::write(std::span<const uint8_t> bytes) {
    return writeAll(fd_.get(), bytes.data(), bytes.size());
}

int ReplacementFile::commit() {
    if (committed_) return 0;
    if (!fd_.valid()) return EBADF;
    if (::fsync(fd_.get()) != 0 && errno != EINVAL) return errno;
    if (tempPath_.empty())
        if (const int e = name(); e != 0) return e;
    if (fd_.close() != 0 && errno != EINTR) return errno;
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) return errno;
    committed_ = true;
    syncDirectory(directory_);
    return 0;
}

} // namespace pc
