// QuitSignals and RawTerminal with POSIX calls; the signal handler touches nothing but a flag.
#include "mvtplay/terminal_session.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace marvolt::mvtplay {

namespace {
constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void noteQuitSignal(int number) {
    gQuitSignal = number;
}
} // namespace

QuitSignals::QuitSignals() {
    gQuitSignal = 0;
    struct sigaction action = {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction(kQuitSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction(kQuitSignals[i], &previous_[i], nullptr);
}

bool QuitSignals::requested() {
    return gQuitSignal != 0;
}

int QuitSignals::signalNumber() {
    return gQuitSignal;
}

RawTerminal::RawTerminal(int fd) : fd_(fd) {
    // A player started in the background leaves the terminal alone: changing it from there
    // would stop the process (SIGTTOU).
    if (fd < 0 || !isatty(fd) || tcgetpgrp(fd) != getpgrp() || tcgetattr(fd, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(fd, TCSANOW, &raw) == 0;
}

RawTerminal::~RawTerminal() {
    if (active_) tcsetattr(fd_, TCSANOW, &saved_);
}

std::string RawTerminal::read(int timeoutMs) {
    if (!active_) {
        poll(nullptr, 0, timeoutMs); // nothing to read from: just let the time pass
        return {};
    }
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return {};
    char buffer[64];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string{};
}

} // namespace marvolt::mvtplay
