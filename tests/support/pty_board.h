// A pseudo-terminal that stands in for an OPL board on a serial line: the code under test opens
// the slave side by its name, and a reader thread on the master side decodes the three-byte
// writes that arrive, each stamped with the moment it arrived. vanish() closes the master, as
// when the board is unplugged.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/opl/opl_card.h"
#include "platform/serial/board_encoder.h"
#include "platform/serial/register_change_rule.h"
#include "tests/support/patience.h"

namespace marvolt::testing {

// The writes a board needs of `writes`, the board holding `start` before them: the link's own
// rule, so that a test compares the link's output with a register log after dropping unchanged
// writes from both.
inline std::vector<pc::BoardWrite> dropUnchanged(std::span<const pc::BoardWrite> writes,
                                                 const pc::RegisterImage& start = {}) {
    pc::RegisterChanges changes(start);
    std::vector<pc::BoardWrite> needed;
    for (const pc::BoardWrite& w : writes)
        if (changes.needed(w.bank, w.reg, w.value)) needed.push_back(w);
    return needed;
}

inline std::vector<pc::BoardWrite> boardWrites(std::span<const pc::OplWrite> log) {
    std::vector<pc::BoardWrite> writes;
    writes.reserve(log.size());
    for (const pc::OplWrite& w : log) writes.push_back({w.bank, w.reg, w.value});
    return writes;
}

class PtyBoard {
  public:
    using Clock = std::chrono::steady_clock;
    struct Arrival {
        pc::BoardWrite write;
        Clock::time_point at;
    };

    PtyBoard() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        slaveName_ = ::ptsname(master_);
        // Held open so that the master never sees a hang-up between the links a test opens.
        slave_ = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0 || ::pipe2(wake_.data(), O_CLOEXEC) != 0)
            throw std::runtime_error("no pseudo-terminal");
        reader_ = std::thread([this] { read(); });
    }
    ~PtyBoard() {
        vanish();
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    PtyBoard(const PtyBoard&) = delete;
    PtyBoard& operator=(const PtyBoard&) = delete;

    // The name the code under test opens.
    const std::string& port() const { return slaveName_; }

    // The board is unplugged: nothing more arrives, and writes to the port fail.
    void vanish() {
        if (reader_.joinable()) {
            (void)!::write(wake_[1], "x", 1);
            reader_.join();
        }
        for (int* fd : {&master_, &slave_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }

    std::vector<Arrival> arrivals() const {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }
    std::vector<pc::BoardWrite> writes() const {
        std::lock_guard lock(mutex_);
        std::vector<pc::BoardWrite> out;
        for (const Arrival& a : arrivals_) out.push_back(a.write);
        return out;
    }
    size_t count() const {
        std::lock_guard lock(mutex_);
        return arrivals_.size();
    }
    // Bytes that were not part of a whole write (a start byte missing or cut short).
    size_t strayBytes() const {
        std::lock_guard lock(mutex_);
        return stray_;
    }

    // Waits until at least `n` writes have arrived; false if they did not within kPatience.
    bool waitForCount(size_t n) const {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, kPatience, [&] { return arrivals_.size() >= n; });
    }
    // Waits until `write` arrives at or after position `from`; its position, or -1.
    long waitForWrite(const pc::BoardWrite& write, size_t from = 0) const {
        std::unique_lock lock(mutex_);
        long found = -1;
        const auto seen = [&] {
            for (size_t i = from; i < arrivals_.size() && found < 0; ++i)
                if (arrivals_[i].write == write) found = static_cast<long>(i);
            return found >= 0;
        };
        arrived_.wait_for(lock, kPatience, seen);
        return found;
    }

  private:
    void read() {
        std::array<uint8_t, 4096> buffer{};
        for (;;) {
            pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents != 0) return;
            if ((fds[0].revents & POLLIN) == 0) {
                if (fds[0].revents != 0) return; // hung up
                continue;
            }
            const ssize_t n = ::read(master_, buffer.data(), buffer.size());
            if (n <= 0) return;
            const Clock::time_point now = Clock::now();
            std::lock_guard lock(mutex_);
            for (ssize_t i = 0; i < n; ++i) decode(buffer[static_cast<size_t>(i)], now);
            arrived_.notify_all();
        }
    }

    void decode(uint8_t byte, Clock::time_point now) {
        if (byte & 0x80) {
            stray_ += pending_;
            partial_[0] = byte;
            pending_ = 1;
            return;
        }
        if (pending_ == 0) {
            ++stray_;
            return;
        }
        partial_[pending_++] = byte;
        if (pending_ < 3) return;
        pending_ = 0;
        const pc::BoardWrite w{.bank = static_cast<uint8_t>(partial_[0] >> 2 & 1),
                               .reg =
                                   static_cast<uint8_t>((partial_[0] & 3) << 6 | partial_[1] >> 1),
                               .value = static_cast<uint8_t>((partial_[1] & 1) << 7 | partial_[2])};
        arrivals_.push_back({w, now});
    }

    int master_ = -1;
    int slave_ = -1;
    std::array<int, 2> wake_{-1, -1};
    std::string slaveName_;
    std::thread reader_;
    mutable std::mutex mutex_; // guards everything below
    mutable std::condition_variable arrived_;
    std::vector<Arrival> arrivals_;
    std::array<uint8_t, 3> partial_{};
    size_t pending_ = 0;
    size_t stray_ = 0;
};

} // namespace marvolt::testing
