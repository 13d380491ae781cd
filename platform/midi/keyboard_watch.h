// Notices that the MIDI keyboard the host side connected to has gone (unplugged, its program
// ended): no MIDI system reports it, so the sources are listed twice a second.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pc {

class KeyboardWatch {
  public:
    using SourceList = std::function<std::vector<std::string>()>;

    // From a thread of its own, `sources` is asked for the source ports' names until `port` is
    // no longer among them; then `gone` is called, once, and the watch ends.
    KeyboardWatch(SourceList sources, std::string port, std::function<void()> gone);
    ~KeyboardWatch(); // the thread has ended when this returns
    KeyboardWatch(const KeyboardWatch&) = delete;
    KeyboardWatch& operator=(const KeyboardWatch&) = delete;

  private:
    void run(std::stop_token stop);

    SourceList sources_;
    std::string port_;
    std::function<void()> gone_;
    std::mutex mutex_;
    std::condition_variable_any wake_; // only the stop request wakes it early
    std::jthread thread_;              // last: it starts once the rest is there
};

} // namespace pc
