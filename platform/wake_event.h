// A descriptor that a frontend's wait for input also polls, and that any thread can make
// readable: how something other than a key (a MIDI byte) ends a key wait at once.
#pragma once

namespace pc {

class WakeEvent {
  public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    // For poll(2); -1 when none could be made, which poll leaves out.
    int fd() const { return fd_; }
    // Any thread: the descriptor turns readable until the next take. Never blocks.
    void signal();
    // True when signalled since the last take; readable no more.
    bool take();

  private:
    int fd_ = -1;
};

} // namespace pc
