// Keys from a byte stream.
#include "platform/stream_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/machine.h"
#include "platform/terminal/quit_signals.h"

namespace pc {

// One byte a call: each is a key, and the rest stays in the stream for later polls.
void StreamFrontend::pump(Machine& machine, int /*waitMs*/) {
    if (ended_) return;
    pollfd waits[3] = {
        {fd_, POLLIN, 0}, {QuitSignals::wakeFd(), POLLIN, 0}, {wake_.fd(), POLLIN, 0}};
    const int ready = ::poll(waits, 3, -1); // a negative descriptor is left out
    if (ready < 0 && errno == EINTR) return;
    if ((waits[2].revents & POLLIN) != 0) wake_.take(); // and a byte waiting is still read
    if (ready < 0 || (waits[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) {
        if (ready < 0) ended_ = true; // the input cannot be waited on at all
        return;
    }
    unsigned char byte = 0;
    ssize_t n = 0;
    do {
        n = ::read(fd_, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        ended_ = true;
        return;
    }
    machine.keys().push(BiosKey{byte, 0});
}

} // namespace pc
