// Keys from a byte stream.
#include "platform/stream_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/machine.h"

namespace pc {

void StreamFrontend::pump(Machine& machine, int waitMs) {
    if (ended_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return;
    }
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return;
    unsigned char byte = 0;
    const ssize_t n = ::read(fd_, &byte, 1);
    if (n <= 0) {
        ended_ = true;
        return;
    }
    machine.keys().push(BiosKey{byte, 0});
}

} // namespace pc
