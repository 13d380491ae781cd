// WakeEvent: an eventfd, whose counter sums any number of signals into one wake.
#include "platform/wake_event.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace pc {

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent() {
    if (fd_ >= 0) ::close(fd_);
}

void WakeEvent::signal() {
    const uint64_t one = 1;
    // A full counter (EAGAIN) is readable already; nothing else can fail here.
    (void)!::write(fd_, &one, sizeof one);
}

bool WakeEvent::take() {
    uint64_t count = 0;
    return ::read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

} // namespace pc
