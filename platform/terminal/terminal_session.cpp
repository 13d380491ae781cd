// Terminal take-over and restore; the restore path is async-signal-safe: precomputed bytes,
// write(2), tcsetattr(3), sigaction(2) and raise(3) only. A stop from outside (SIGTSTP) gives
// the terminal back before the process stops and takes it again when it continues.
#include "platform/terminal/terminal_session.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/held_stderr.h"
#include "platform/terminal/quit_signals.h"

namespace pc {

namespace {

// Alternate screen, no line wrap, no cursor, plain colours, cleared.
constexpr char kEnterSequence[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J\x1b[H";
constexpr char kLeaveSequence[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr std::array<int, 8> kFatalSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,
                                              SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

// Process-wide, because the signal handlers need them. The flags are lock-free atomics: the
// handlers run on whichever thread the signal finds. gHeld is set last and cleared first, so
// a handler that sees it set sees the descriptors and modes written before.
std::atomic<int> gHeld{0};
std::atomic<int> gFullScreen{0}; // else keys only: no sequences to undo, no resize watch
std::atomic<int> gResized{0};
std::atomic<int> gContinued{0}; // taken back after a stop: the screen needs drawing anew
std::atomic<int> gLent{0};      // given back for a stop, to be taken again on SIGCONT
static_assert(std::atomic<int>::is_always_lock_free);
int gInFd = -1;
int gOutFd = -1;
termios gSavedModes{};
termios gTakenModes{}; // the modes of the session, to set again after a stop
std::array<struct sigaction, kFatalSignals.size()> gPreviousFatal{};
std::array<bool, kFatalSignals.size()> gInstalledFatal{};
struct sigaction gPreviousResize {};
struct sigaction gPreviousStop {};
struct sigaction gPreviousContinue {};
bool gInstalledStop = false;

void writeAll(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

// The terminal as it was; async-signal-safe.
void restoreModes() {
    if (!gFullScreen) {
        ::tcsetattr(gInFd, TCSANOW, &gSavedModes);
        return;
    }
    writeAll(gOutFd, kLeaveSequence, sizeof kLeaveSequence - 1);
    ::tcsetattr(gInFd, TCSAFLUSH, &gSavedModes);
}

// The session's modes (and screen) again; async-signal-safe.
void applySessionModes() {
    ::tcsetattr(gInFd, gFullScreen ? TCSAFLUSH : TCSANOW, &gTakenModes);
    if (gFullScreen) writeAll(gOutFd, kEnterSequence, sizeof kEnterSequence - 1);
}

// After a stop: the session's modes again, and a screen to draw anew.
void takeBackAfterStop() {
    applySessionModes();
    gContinued = 1;
    gResized = 1; // the terminal may have changed size meanwhile
}

// Async-signal-safe: runs from the handlers and from the exit hook as well.
void handBack() {
    if (gHeld.exchange(0) == 0) return;
    if (gFullScreen) restoreStandardErrorNow(); // a crash report reaches the terminal
    if (gLent.exchange(0) == 0) restoreModes();
}

extern "C" void onStop(int);

struct sigaction stopAction() {
    struct sigaction stop {};
    stop.sa_handler = onStop;
    sigemptyset(&stop.sa_mask);
    return stop;
}

// As the kernel sees it for a stop from the terminal: a group whose parent is outside the
// session (or inside the group) has no shell to continue it, and is not stopped. Our programs
// are one process each, so the parent decides. Async-signal-safe: system calls only.
bool inOrphanedGroup() {
    const pid_t parent = ::getppid();
    return ::getpgid(parent) == ::getpgrp() || ::getsid(parent) != ::getsid(0);
}

// Stopped from outside: the terminal goes back as it was, then the process stops for real; the
// SIGCONT handler takes the terminal again. The stop is SIGSTOP: SIGTSTP raised again from
// here could stay blocked until the handler returns (a sanitizer's runtime blocks every
// signal around handlers) and would find this handler again.
extern "C" void onStop(int) {
    const int savedErrno = errno;
    if (gHeld && gLent.exchange(1) == 0) restoreModes();
    if (!inOrphanedGroup()) ::kill(::getpid(), SIGSTOP);
    // Not stopped, or continued before SIGCONT's handler ran: take it back here.
    if (gHeld && gLent.exchange(0) == 1) takeBackAfterStop();
    errno = savedErrno;
}

// Also after a SIGSTOP, which no handler sees: the shell may have reset the modes meanwhile.
extern "C" void onContinue(int) {
    const int savedErrno = errno;
    if (gHeld) {
        gLent = 0;
        takeBackAfterStop();
    }
    errno = savedErrno;
}

extern "C" void onFatalSignal(int signal);

struct sigaction fatalAction() {
    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&fatal.sa_mask);
    return fatal;
}

extern "C" void onFatalSignal(int signal) {
    if (noteQuitRequest(signal)) {
        // The program ends in its own time; the next signal must find this handler again.
        const struct sigaction fatal = fatalAction();
        ::sigaction(signal, &fatal, nullptr);
        return;
    }
    handBack();
    // SA_RESETHAND put the default action back; SA_NODEFER lets it act at once.
    ::raise(signal);
}

extern "C" void onResize(int) {
    gResized = 1;
}

void onExit() {
    handBack();
}

void installHandlers() {
    const struct sigaction fatal = fatalAction();
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        ::sigaction(kFatalSignals[i], nullptr, &gPreviousFatal[i]);
        // A signal ignored on purpose (nohup, say) stays ignored.
        gInstalledFatal[i] = gPreviousFatal[i].sa_handler != SIG_IGN;
        if (gInstalledFatal[i]) ::sigaction(kFatalSignals[i], &fatal, nullptr);
    }
    struct sigaction stop {};
    ::sigaction(SIGTSTP, nullptr, &stop);
    gInstalledStop = stop.sa_handler != SIG_IGN;
    if (gInstalledStop) {
        const struct sigaction own = stopAction();
        ::sigaction(SIGTSTP, &own, &gPreviousStop);
        struct sigaction cont {};
        cont.sa_handler = onContinue;
        sigemptyset(&cont.sa_mask);
        ::sigaction(SIGCONT, &cont, &gPreviousContinue);
    }
    if (!gFullScreen) return;
    struct sigaction resize {};
    resize.sa_handler = onResize;
    sigemptyset(&resize.sa_mask); // no SA_RESTART: a resize wakes up the input poll
    ::sigaction(SIGWINCH, &resize, &gPreviousResize);
}

void removeHandlers() {
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
        if (gInstalledFatal[i]) ::sigaction(kFatalSignals[i], &gPreviousFatal[i], nullptr);
    gInstalledFatal.fill(false);
    if (gInstalledStop) {
        ::sigaction(SIGTSTP, &gPreviousStop, nullptr);
        ::sigaction(SIGCONT, &gPreviousContinue, nullptr);
        gInstalledStop = false;
    }
    if (gFullScreen) ::sigaction(SIGWINCH, &gPreviousResize, nullptr);
}

// Keys only: no line editing, no echo, no signals from the keyboard; input and output
// translations stay.
termios keyModes(const termios& saved) {
    termios keys = saved;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    keys.c_cc[VMIN] = 0;
    keys.c_cc[VTIME] = 0;
    return keys;
}

termios rawModes(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    // Reads return at once with what has arrived; poll(2) does the waiting.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
}

} // namespace

bool TerminalSession::enter(int inFd, int outFd, std::string& error) {
    return take(inFd, outFd, true, error);
}

bool TerminalSession::enterKeysOnly(int inFd, std::string& error) {
    if (active_) return true;
    if (inFd < 0 || !::isatty(inFd)) {
        error = "input is not a terminal";
        return false;
    }
    if (::tcgetpgrp(inFd) != ::getpgrp()) {
        error = "not in the terminal's foreground";
        return false;
    }
    return take(inFd, inFd, false, error);
}

bool TerminalSession::take(int inFd, int outFd, bool fullScreen, std::string& error) {
    if (active_) return true;
    if (gHeld) {
        error = "the terminal is already in use by this program";
        return false;
    }
    termios saved{};
    if (::tcgetattr(inFd, &saved) != 0) {
        error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
        return false;
    }
    static const bool exitHookRegistered = std::atexit(onExit) == 0;
    (void)exitHookRegistered;
    // The handlers go in before the modes change, so that no moment is left unguarded.
    gInFd = inFd;
    gOutFd = outFd;
    gSavedModes = saved;
    gFullScreen = fullScreen ? 1 : 0;
    gTakenModes = fullScreen ? rawModes(saved) : keyModes(saved);
    gResized = 1;
    gContinued = 0;
    gLent = 0;
    gHeld = 1;
    installHandlers();
    if (::tcsetattr(inFd, fullScreen ? TCSAFLUSH : TCSANOW, &gTakenModes) != 0) {
        error = std::string("cannot set the terminal to raw mode: ") + std::strerror(errno);
        gHeld = 0;
        removeHandlers();
        return false;
    }
    if (fullScreen) writeAll(outFd, kEnterSequence, sizeof kEnterSequence - 1);
    inFd_ = inFd;
    active_ = true;
    return true;
}

std::string TerminalSession::readInput(int timeoutMs) {
    if (!active_) {
        ::poll(nullptr, 0, timeoutMs);
        return {};
    }
    pollfd input{inFd_, POLLIN, 0};
    if (::poll(&input, 1, timeoutMs) <= 0 || (input.revents & POLLIN) == 0) return {};
    char buffer[256];
    ssize_t got = 0;
    do {
        got = ::read(inFd_, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string{};
}

void TerminalSession::leave() {
    if (!active_) return;
    active_ = false;
    handBack();
    removeHandlers();
}

bool TerminalSession::takeResized() {
    return gResized.exchange(0) != 0;
}

bool TerminalSession::takeContinued() {
    return gContinued.exchange(0) != 0;
}

} // namespace pc
