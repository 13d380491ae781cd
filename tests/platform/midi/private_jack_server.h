// A JACK server with its dummy backend, on a name of the test's own, for as long as it lives:
// JACK clients of the process (RtMidi's, the host side's) find it through JACK_DEFAULT_SERVER.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/midi/midi_system_probe.h"
#include "tests/support/patience.h"

namespace pc::testing {

class PrivateJackServer {
  public:
    PrivateJackServer() : name_("marvolt-midi-test-" + std::to_string(::getpid())) {
        ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::execlp("jackd", "jackd", "--no-realtime", "-n", name_.c_str(), "-d", "dummy", "-r",
                     "48000", "-p", "256", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        running_ = pid_ > 0 && waitUntilServing();
    }
    ~PrivateJackServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        ::unsetenv("JACK_DEFAULT_SERVER");
    }
    PrivateJackServer(const PrivateJackServer&) = delete;
    PrivateJackServer& operator=(const PrivateJackServer&) = delete;

    bool running() const { return running_; }
    const std::string& name() const { return name_; }

  private:
    // Until a client can connect, or jackd has ended.
    bool waitUntilServing() {
        const auto until = std::chrono::steady_clock::now() + marvolt::testing::kPatience;
        while (std::chrono::steady_clock::now() < until) {
            if (!missingMidiSystem(MidiSystem::Jack)) return true;
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::string name_;
    pid_t pid_ = -1;
    bool running_ = false;
};

} // namespace pc::testing
