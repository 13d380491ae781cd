// Holding file descriptor 2 in an unnamed temporary file.
#include "platform/terminal/held_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace pc {

namespace {
// Process-wide: the fatal signal path puts the real standard error back from these.
std::atomic<int> gRealStderr{-1}; // a copy of the real descriptor 2 while held
std::atomic<int> gHeldFile{-1};   // the temporary file descriptor 2 points to

int unnamedTemporaryFile() {
    const char* dir = std::getenv("TMPDIR");
    const std::string base = dir && *dir ? dir : "/tmp";
    const int fd = ::open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string pattern = base + "/marvolt-stderr-XXXXXX";
    const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(pattern.c_str());
    return named;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
}

void writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        left -= static_cast<size_t>(n);
    }
}
} // namespace

std::string distinctLines(const std::string& text) {
    std::string out;
    std::unordered_set<std::string> seen;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (seen.insert(line).second) out += line + "\n";
        start = end + 1;
    }
    return out;
}

bool HeldStandardError::hold() {
    if (gRealStderr.load() >= 0) return false; // someone holds it already
    const int file = unnamedTemporaryFile();
    if (file < 0) return false;
    std::fflush(stderr);
    const int real = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (real < 0 || ::dup2(file, STDERR_FILENO) < 0) {
        if (real >= 0) ::close(real);
        ::close(file);
        return false;
    }
    gHeldFile = file;
    gRealStderr = real;
    holding_ = true;
    return true;
}

void HeldStandardError::release() {
    if (!holding_) return;
    holding_ = false;
    const int file = gHeldFile.exchange(-1);
    if (file < 0) return;
    std::fflush(stderr);
    const int real = gRealStderr.exchange(-1);
    if (real >= 0) {
        ::dup2(real, STDERR_FILENO);
        ::close(real);
    }
    writeAll(STDERR_FILENO, distinctLines(readAll(file)));
    ::close(file);
}

void restoreStandardErrorNow() {
    const int real = gRealStderr.load();
    if (real >= 0) ::dup2(real, STDERR_FILENO);
}

} // namespace pc
