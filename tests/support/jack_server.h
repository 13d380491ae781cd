// A JACK server of the test's own: jackd with its dummy backend (no sound card, paced by the
// clock) on the tests' own server name. While it lives, JACK_DEFAULT_SERVER names
// it for this process and for every program the test starts, and JACK_NO_START_SERVER keeps any
// client from starting a server of its own in its place. The server is ended and reaped with the
// object, whatever path the test takes.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/patience.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {

class JackServer {
  public:
    // False when no jackd is on the PATH: the caller skips rather than fails.
    static bool installed() { return !onPath("jackd").empty() && !onPath("jack_lsp").empty(); }
    static constexpr const char* kNotInstalled =
        "jackd is not installed (Debian's jackd2): a JACK server is needed for this run";

    // The period of the tests' servers, and a short one for the latency benchmark. A client
    // under ThreadSanitizer can miss the first cycles of a short period, and a dummy server that
    // saw two clients miss a cycle stalled for good: the tests take a period of 21 ms.
    static constexpr int kTestPeriodFrames = 1024;
    static constexpr int kLowLatencyPeriodFrames = 128;

    explicit JackServer(int periodFrames = kTestPeriodFrames) {
        if (!installed()) return;
        takeTurn();
        ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        ::setenv("JACK_NO_START_SERVER", "1", 1);
        // A server of a test that crashed may still be ending under the same name.
        for (int attempt = 0; attempt < 3 && pid_ <= 0; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
            pid_ = startServer(periodFrames);
            ready_ = pid_ > 0 && waitUntilAnswering();
        }
    }
    ~JackServer() {
        if (pid_ > 0) end();
        if (turn_ >= 0) ::close(turn_); // the next test process's server may start
        ::unsetenv("JACK_DEFAULT_SERVER");
        ::unsetenv("JACK_NO_START_SERVER");
    }
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    // True once the server answers its clients.
    bool ready() const { return ready_; }
    // What jackd said, for a failure's message.
    std::string log() const { return log_.read("jackd.log"); }

  private:
    // One test server at a time on the machine: JACK keeps every server and client in one
    // small shared registry, and with several test processes' servers at once under load a
    // client could find no room (seen as "no JACK server" and lost events).
    void takeTurn() {
        const std::string lock = std::filesystem::temp_directory_path() / "marvolt-jack-tests.lock";
        turn_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (turn_ >= 0) (void)::flock(turn_, LOCK_EX);
    }

    static std::string onPath(const std::string& program) {
        const char* path = std::getenv("PATH");
        std::stringstream dirs(path ? path : "/usr/bin:/bin");
        for (std::string dir; std::getline(dirs, dir, ':');) {
            const std::string candidate = dir + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        return {};
    }

    // jackd, bound to end with the thread that started it: a test process that crashes leaves
    // no server behind, which no destructor could promise.
    // A client is dropped only after a long wait (-t, ms): a sanitized one is slow.
    pid_t startServer(int periodFrames) {
        const std::string jackd = onPath("jackd"), logFile = log_.file("jackd.log");
        const std::vector<std::string> argv = {
            "jackd", "--no-realtime", "-t", "30000", "-n", name_,
            "-d",    "dummy",         "-r", "48000", "-p", std::to_string(periodFrames)};
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(1);
            const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            const int null = ::open("/dev/null", O_RDONLY);
            ::dup2(null, STDIN_FILENO);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::execv(jackd.c_str(), args.data());
            ::_exit(127);
        }
        return child;
    }

    // Starts a program with its output and errors into `logFile` (appended).
    static pid_t spawn(const std::string& program, const std::vector<std::string>& argv,
                       const std::string& logFile) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Asks jack_lsp until it lists the server's ports; false when jackd ended first.
    bool waitUntilAnswering() {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < end) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            const pid_t lsp = spawn(onPath("jack_lsp"), {"jack_lsp"}, log_.file("jack_lsp.log"));
            int status = 0;
            if (lsp > 0 && ::waitpid(lsp, &status, 0) == lsp && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // SIGTERM lets jackd remove its shared memory; one that does not end in time is killed,
    // and what it leaves in /dev/shm under its name removed, so no later server trips on it.
    void end() {
        ::kill(pid_, SIGTERM);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (::waitpid(pid_, nullptr, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() >= limit) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                removeLeftovers();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
    }
    void removeLeftovers() const {
        std::error_code error;
        const std::string mark = "_" + name_ + "_";
        for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error))
            if (entry.path().filename().string().find(mark) != std::string::npos)
                std::filesystem::remove(entry.path(), error);
    }

    TempDir log_;
    // One name for every test server, which take turns: JACK's registry holds a few servers'
    // names and frees one only for a server of the same name, so a killed server under a name
    // of its own would hold its place for good, and a few of them would refuse every server.
    std::string name_ = "marvolt-test";
    pid_t pid_ = -1;
    int turn_ = -1;
    bool ready_ = false;
};

} // namespace marvolt::testing
