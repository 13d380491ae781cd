// Quit signals caught as a flag; the handler touches two sig_atomic_t and writes one byte
// to a pipe.
#include "platform/terminal/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace pc {

namespace {
constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::atomic<int> gQuitSignal{0}; // lock-free: set in handlers, read by any thread
std::atomic<int> gCatching{0};
// The wake pipe: made once and kept for the process's life, both ends non-blocking.
std::atomic<int> gWakeRead{-1};
std::atomic<int> gWakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free); // read in signal handlers

void makeWakePipe() {
    static const bool made = [] {
        int fds[2] = {-1, -1};
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        gWakeRead = fds[0];
        gWakeWrite = fds[1];
        return true;
    }();
    (void)made;
}

void drainWakePipe() {
    char bytes[64];
    if (const int fd = gWakeRead.load(); fd >= 0)
        while (::read(fd, bytes, sizeof bytes) > 0) {
        }
}

void wake() {
    const char byte = 1;
    // A full pipe is awake already.
    if (const int fd = gWakeWrite.load(); fd >= 0) (void)!::write(fd, &byte, 1);
}

bool isQuitSignal(int signal) {
    for (int s : kQuitSignals)
        if (s == signal) return true;
    return false;
}

extern "C" void onQuitSignal(int signal) {
    const int savedErrno = errno;
    gQuitSignal = signal;
    wake();
    errno = savedErrno;
}
} // namespace

bool noteQuitRequest(int signal) {
    if (!gCatching || !isQuitSignal(signal)) return false;
    gQuitSignal = signal;
    wake();
    return true;
}

QuitSignals::QuitSignals() {
    makeWakePipe();
    drainWakePipe();
    gQuitSignal = 0;
    gCatching = 1;
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction(kQuitSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction(kQuitSignals[i], &previous_[i], nullptr);
    gCatching = 0;
}

bool QuitSignals::requested() {
    return gQuitSignal != 0;
}

int QuitSignals::signalNumber() {
    return gQuitSignal;
}

int QuitSignals::wakeFd() {
    return gWakeRead.load();
}

} // namespace pc
