// KeyboardWatch: a look at the sources every half second, which costs a listing each time.
#include "platform/midi/keyboard_watch.h"

#include <algorithm>
#include <chrono>

namespace pc {

namespace {
constexpr std::chrono::milliseconds kLookEvery{500};
}

KeyboardWatch::KeyboardWatch(SourceList sources, std::string port, std::function<void()> gone)
    : sources_(std::move(sources)), port_(std::move(port)), gone_(std::move(gone)),
      thread_([this](std::stop_token stop) { run(stop); }) {}

KeyboardWatch::~KeyboardWatch() {
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
}

void KeyboardWatch::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        (void)wake_.wait_for(lock, stop, kLookEvery, [] { return false; });
        if (stop.stop_requested()) return;
        const std::vector<std::string> names = sources_();
        if (std::find(names.begin(), names.end(), port_) != names.end()) continue;
        gone_();
        return;
    }
}

} // namespace pc
