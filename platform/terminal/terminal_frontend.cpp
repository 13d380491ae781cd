// The terminal frontend's loop: present when due, poll for input without spinning, type keys.
#include "platform/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "platform/machine.h"

namespace pc {

namespace {

// A lone ESC is the Esc key when nothing follows it within this time; terminals send the
// rest of a sequence in the same write, tmux within a few milliseconds.
constexpr std::chrono::milliseconds kEscapeTimeout{30};
// At most about 60 frames a second go out, however often the program polls.
constexpr std::chrono::milliseconds kFrameInterval{16};

int millisecondsUntil(std::chrono::steady_clock::time_point when,
                      std::chrono::steady_clock::time_point now) {
    if (when <= now) return 0;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(when - now);
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(wait.count(), 1000000));
}

} // namespace

bool TerminalFrontend::FrameKey::operator==(const FrameKey& other) const {
    return textGeneration == other.textGeneration && videoGeneration == other.videoGeneration &&
           blink == other.blink && cursor.col == other.cursor.col &&
           cursor.row == other.cursor.row && cursor.startLine == other.cursor.startLine &&
           cursor.endLine == other.cursor.endLine && size == other.size;
}

std::unique_ptr<TerminalFrontend> TerminalFrontend::open(int inFd, int outFd, std::string& error,
                                                         KeyboardLayout layout) {
    std::unique_ptr<TerminalFrontend> frontend(new TerminalFrontend(inFd, outFd, layout));
    if (!frontend->session_.enter(inFd, outFd, error)) return nullptr;
    frontend->heldErrors_.hold(); // without a temporary file, lines still reach the terminal
    return frontend;
}

TerminalFrontend::~TerminalFrontend() {
    restore();
}

void TerminalFrontend::restore() {
    session_.leave();
    heldErrors_.release();
}

void TerminalFrontend::pump(Machine& machine, int waitMs) {
    if (typeAhead_.deliver(machine.keys())) return; // keys read before come first
    if (!session_.active() || inputEnded_) {
        // Nothing can arrive any more; still wait, so that a polling program stays idle.
        if (session_.active()) presentIfDue(machine, Clock::now());
        pollfd woken{wake_.fd(), POLLIN, 0};
        if (waitMs > 0 && ::poll(&woken, 1, waitMs) > 0) wake_.take();
        return;
    }
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (;;) {
        Clock::time_point now = Clock::now();
        presentIfDue(machine, now);
        Clock::time_point wakeUp = deadline;
        if (parser_.waiting()) wakeUp = std::min(wakeUp, escapeDeadline_);
        if (frameDeferred_) wakeUp = std::min(wakeUp, nextFrame_);
        pollfd waits[2] = {{inFd_, POLLIN, 0}, {wake_.fd(), POLLIN, 0}};
        const pollfd& input = waits[0];
        const int ready = ::poll(waits, 2, millisecondsUntil(wakeUp, now));
        const bool woken = (waits[1].revents & POLLIN) != 0 && wake_.take();
        now = Clock::now();
        if (ready < 0 && errno != EINTR) inputEnded_ = true; // EINTR: a resize, say
        if (ready > 0 && (input.revents & POLLIN) != 0) readInput(now);
        if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) inputEnded_ = true;
        if (parser_.waiting() && now >= escapeDeadline_) parser_.timePassed();
        const bool typed = deliverKeys(machine);
        if (typed || woken || inputEnded_ || now >= deadline) return;
    }
}

void TerminalFrontend::presentIfDue(Machine& machine, Clock::time_point now) {
    if (TerminalSession::takeContinued()) {
        renderer_.invalidate(); // the terminal showed other things while the program was stopped
        haveShown_ = false;
        nextFrame_ = now;
    }
    if (TerminalSession::takeResized()) size_ = querySize();
    Video& video = machine.video();
    // The key is taken before drawing: a store during the frame makes the next one due.
    const FrameKey key{machine.text().generation(), video.generation(), video.blink(),
                       video.cursor(), size_};
    if (haveShown_ && key == shownKey_) {
        frameDeferred_ = false;
        return;
    }
    if (now < nextFrame_) {
        frameDeferred_ = true;
        return;
    }
    writeOut(renderer_.frame(machine, size_.cols, size_.rows));
    shownKey_ = key;
    haveShown_ = true;
    frameDeferred_ = false;
    nextFrame_ = now + kFrameInterval;
}

void TerminalFrontend::readInput(Clock::time_point now) {
    char buffer[4096];
    size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += static_cast<size_t>(n);
        parser_.feed(std::string_view(buffer, static_cast<size_t>(n)));
        if (static_cast<size_t>(n) < sizeof buffer) break;
    }
    // Readable yet empty: the terminal has gone.
    if (total == 0) inputEnded_ = true;
    if (parser_.waiting()) escapeDeadline_ = now + kEscapeTimeout;
}

bool TerminalFrontend::deliverKeys(Machine& machine) {
    for (const BiosKey& key : parser_.takeKeys()) typeAhead_.add(placedOnLayout(layout_, key));
    return typeAhead_.deliver(machine.keys());
}

TerminalFrontend::TerminalSize TerminalFrontend::querySize() const {
    winsize ws{};
    // A terminal that does not tell its size is taken to be large enough.
    if (::ioctl(outFd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {};
    return TerminalSize{ws.ws_col, ws.ws_row};
}

void TerminalFrontend::writeOut(const std::string& bytes) const {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(outFd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd output{outFd_, POLLOUT, 0};
            ::poll(&output, 1, 100);
            continue;
        }
        if (n <= 0) return; // the terminal has gone: nothing to show it on
        data += n;
        left -= static_cast<size_t>(n);
    }
}

std::unique_ptr<Frontend> makeTerminalFrontend(std::string& error) {
    if (::isatty(STDIN_FILENO) == 0) {
        error = "standard input is not a terminal";
        return nullptr;
    }
    if (::isatty(STDOUT_FILENO) == 0) {
        error = "standard output is not a terminal";
        return nullptr;
    }
    const char* named = std::getenv(kKeyboardVariable);
    const std::string_view name = named ? named : "";
    const std::optional<KeyboardLayout> layout = keyboardLayoutNamed(name);
    if (!layout) std::cerr << unknownLayoutMessage(name) << std::flush;
    return TerminalFrontend::open(STDIN_FILENO, STDOUT_FILENO, error,
                                  layout.value_or(KeyboardLayout::Us));
}

} // namespace pc
