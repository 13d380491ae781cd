// Watches a board link from a thread of its own and says what the user should hear about it:
// once a period while writes fall behind, the worst lateness; once, the loss of the board. The
// calls come on the reporter's thread, never the link's writer or the tick, so they may take
// any lock (the card's, the machine's) and post host messages.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/serial/board_link.h"

namespace pc {

struct BoardWatch {
    // A period in which writes fell behind; not the first, in which the program sets its chip up.
    std::function<void(const BoardBacklog&)> behind;
    std::function<void(const std::string& reason)> lost; // once; nothing is reported after it
    // Asked at every period: the tick's length as of now, for what counts as behind. Empty: the
    // link keeps the length it was given.
    std::function<double()> tickSeconds;
};

class BoardReporter {
  public:
    static constexpr std::chrono::milliseconds kPeriod{1000};

    BoardReporter(BoardLink& link, BoardWatch watch, std::chrono::milliseconds period = kPeriod);
    // Stops the thread at once (it waits on a condition, never sleeps); nothing is called after.
    ~BoardReporter();
    BoardReporter(const BoardReporter&) = delete;
    BoardReporter& operator=(const BoardReporter&) = delete;

  private:
    // Shared with the link's loss hook, which may outlive the reporter.
    struct Signal {
        std::mutex mutex;
        std::condition_variable changed;
        bool stopping = false;
        std::optional<std::string> lostReason;
    };

    void run();
    void look(bool settingUp);

    BoardLink& link_;
    const BoardWatch watch_;
    const std::chrono::milliseconds period_;
    std::shared_ptr<Signal> signal_ = std::make_shared<Signal>();
    std::thread thread_;
};

// The worst lateness in whole milliseconds.
long lateMilliseconds(const BoardBacklog& backlog);

} // namespace pc
