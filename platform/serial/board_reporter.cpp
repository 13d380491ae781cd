// BoardReporter: a condition-variable wait of one period, woken early by the loss or the stop.
#include "platform/serial/board_reporter.h"

#include <cmath>
#include <utility>

namespace pc {

BoardReporter::BoardReporter(BoardLink& link, BoardWatch watch, std::chrono::milliseconds period)
    : link_(link), watch_(std::move(watch)), period_(period) {
    // The hook holds the signal, not the reporter: the writer may call it while this goes.
    link_.onLost([signal = signal_](const std::string& reason) {
        std::lock_guard lock(signal->mutex);
        signal->lostReason = reason;
        signal->changed.notify_all();
    });
    thread_ = std::thread([this] { run(); });
}

BoardReporter::~BoardReporter() {
    {
        std::lock_guard lock(signal_->mutex);
        signal_->stopping = true;
        signal_->changed.notify_all();
    }
    thread_.join();
}

void BoardReporter::run() {
    std::unique_lock lock(signal_->mutex);
    // The program sets its chip up right after the link's set-up burst: the first period's
    // lateness is that set-up going out, not writes of the song falling behind.
    bool settingUp = true;
    for (;;) {
        signal_->changed.wait_for(lock, period_,
                                  [&] { return signal_->stopping || signal_->lostReason; });
        if (signal_->stopping) return;
        if (signal_->lostReason) {
            const std::string reason = *signal_->lostReason;
            lock.unlock();
            if (watch_.lost) watch_.lost(reason);
            return;
        }
        lock.unlock();
        look(std::exchange(settingUp, false));
        lock.lock();
    }
}

void BoardReporter::look(bool settingUp) {
    if (watch_.tickSeconds) link_.setTickSeconds(watch_.tickSeconds());
    const BoardBacklog backlog = link_.takeBacklog();
    if (backlog.behind && watch_.behind && !settingUp) watch_.behind(backlog);
}

long lateMilliseconds(const BoardBacklog& backlog) {
    return std::lround(backlog.worstLateSeconds * 1000);
}

} // namespace pc
