// Writing a whole buffer to a host descriptor: short writes continue, EINTR retries, and the
// errno of a failure is returned (ENOSPC for a write that makes no progress); 0 when done.
#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace pc {

namespace detail {
template <typename WriteSome> int writeFully(size_t count, WriteSome writeSome) {
    size_t done = 0;
    while (done < count) {
        const ssize_t w = writeSome(done);
        if (w > 0) {
            done += static_cast<size_t>(w);
            continue;
        }
        if (w == 0) return ENOSPC;
        if (errno != EINTR) return errno;
    }
    return 0;
}
} // namespace detail

inline int writeAll(int fd, const uint8_t* bytes, size_t count) {
    return detail::writeFully(count,
                              [&](size_t done) { return ::write(fd, bytes + done, count - done); });
}

// At `offset` without moving the descriptor's position.
inline int writeAllAt(int fd, const uint8_t* bytes, size_t count, uint64_t offset) {
    return detail::writeFully(count, [&](size_t done) {
        return ::pwrite(fd, bytes + done, count - done, static_cast<off_t>(offset + done));
    });
}

} // namespace pc
