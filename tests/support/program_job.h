// Runs a built program as a job the test can signal while it runs: with its standard input a
// pipe the test writes to (output and errors collected in files), or on a pseudo-terminal as the
// foreground job of a minimal shell, so that SIGTSTP really stops it and the terminal's modes
// and everything it shows can be looked at.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/patience.h"
#include "tests/support/terminal_screen.h"

namespace marvolt::testing {

struct JobOptions {
    bool onTerminal = false;              // else a pipe for input, files for output and errors
    std::vector<std::string> environment; // before the test's own
    int cols = 80, rows = 50;
};

// A program on an 80x50 terminal, drawing there, with an audio device that plays into nothing.
inline const JobOptions kTerminalJob{
    .onTerminal = true, .environment = {"MARVOLT_DISPLAY=terminal", "SDL_AUDIODRIVER=dummy"}};

class ProgramJob {
  public:
    using Clock = std::chrono::steady_clock;

    ProgramJob(const std::string& dir, const std::vector<std::string>& argv,
               const JobOptions& options)
        : dir_(dir), onTerminal_(options.onTerminal), screen_(options.cols, options.rows) {
        // Everything the children need is made before the fork.
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> env;
        for (const std::string& e : options.environment)
            env.push_back(const_cast<char*>(e.c_str()));
        for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
        env.push_back(nullptr);
        if (onTerminal_)
            startOnTerminal(args, env, options);
        else
            startOnPipe(args, env);
    }
    ~ProgramJob() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::kill(pid_, SIGCONT);
        }
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
        stopReader_ = true;
        if (reader_.joinable()) reader_.join();
        for (int fd : {input_, master_, statusPipe_})
            if (fd >= 0) ::close(fd);
    }
    ProgramJob(const ProgramJob&) = delete;
    ProgramJob& operator=(const ProgramJob&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void type(const std::string& bytes) {
        const int fd = onTerminal_ ? master_ : input_;
        (void)!::write(fd, bytes.data(), bytes.size());
    }
    // Pipe: the end of the input, as a script's last line.
    void closeInput() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
    }
    // Pipe: true once the program has read every byte typed so far (it waits for keys).
    bool inputTaken(std::chrono::milliseconds limit = kPatience) {
        return waitFor(limit, [this] {
            int left = 0;
            return ::ioctl(input_, FIONREAD, &left) == 0 && left == 0;
        });
    }
    // Terminal: true once the terminal has shown `text` since the last mark.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit = kPatience) {
        return waitFor(limit, [&] { return shownSinceMark().find(text) != std::string::npos; });
    }
    // Terminal: true once the screen, as the terminal now shows it, holds `text` on one row.
    bool waitForScreen(const std::string& text, std::chrono::milliseconds limit = kPatience) {
        return waitFor(limit, [&] {
            std::lock_guard lock(mutex_);
            return screen_.shows(text);
        });
    }
    std::string screenText() {
        std::lock_guard lock(mutex_);
        return screen_.text();
    }
    void mark() {
        std::lock_guard lock(mutex_);
        mark_ = shown_.size();
    }
    std::string shown() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::string shownSinceMark() {
        std::lock_guard lock(mutex_);
        return shown_.substr(mark_);
    }
    // Terminal: the modes the program's terminal is in now.
    termios terminalModes() const {
        termios t{};
        ::tcgetattr(master_, &t); // a master answers with its slave's modes
        return t;
    }

    void signal(int sig) const { ::kill(pid_, sig); }
    // The job's state letter from /proc ('T' stopped, 'S' sleeping, ...).
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = all.rfind(')');
        return close == std::string::npos || close + 2 >= all.size() ? '?' : all[close + 2];
    }
    bool waitStopped(std::chrono::milliseconds limit = kPatience) {
        return waitFor(limit, [this] { return state() == 'T'; });
    }

    // The exit code; 128 + the signal for a program killed by one; -1 when still running.
    int waitExit(std::chrono::milliseconds limit = kPatience) {
        waitFor(limit, [this] { return reap(); });
        return exitCode_;
    }
    // The signal that ended the program, 0 when it exited by itself (or still runs).
    int endingSignal() const { return WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    // Terminal: everything the terminal showed, once every writer has closed it.
    std::string shownToTheEnd(std::chrono::milliseconds limit = kPatience) {
        waitFor(limit, [this] { return closed_.load(); });
        return shown();
    }

    std::string out() const { return read(dir_ + "/.job-out"); }
    std::string err() const { return read(dir_ + "/.job-err"); }

  private:
    template <typename F> static bool waitFor(std::chrono::milliseconds limit, F done) {
        const auto end = Clock::now() + limit;
        for (;;) {
            if (done()) return true;
            if (Clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static int codeOf(int status) {
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return -1;
    }

    bool reap() {
        if (ended_) return true;
        int status = 0;
        if (!onTerminal_) {
            if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
            ended_ = true;
            status_ = status;
            exitCode_ = codeOf(status);
            child_ = -1;
            return true;
        }
        // The shell reports its job's end on the status pipe.
        pollfd p{statusPipe_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        if (::read(statusPipe_, &status, sizeof status) != sizeof status) return false;
        ended_ = true;
        status_ = status;
        exitCode_ = codeOf(status);
        return true;
    }

    void startOnPipe(std::vector<char*>& args, std::vector<char*>& env) {
        int in[2];
        if (::pipe(in) != 0) return;
        const std::string out = dir_ + "/.job-out", err = dir_ + "/.job-err";
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        if (child == 0) {
            endWithTheTest(parent);
            ::dup2(in[0], STDIN_FILENO);
            ::close(in[0]);
            ::close(in[1]);
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, STDOUT_FILENO);
            ::dup2(e, STDERR_FILENO);
            if (::chdir(dir_.c_str()) != 0) ::_exit(126);
            ::execve(args[0], args.data(), env.data());
            ::_exit(127);
        }
        ::close(in[0]);
        input_ = in[1];
        ::fcntl(input_, F_SETFD, FD_CLOEXEC);
        pid_ = child_ = child;
    }

    // A child of a test that ends, crashes or is stopped by its sanitizer ends too: one left
    // running would hold the test's output open and keep the test runner waiting.
    static void endWithTheTest(pid_t test) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != test) ::_exit(1);
    }

    // The shell: a session leader on the terminal that starts the program in a process group
    // of its own as the foreground job, tells the test its number, and waits for its end the
    // way a shell does (a stopped job stays its job).
    void startOnTerminal(std::vector<char*>& args, std::vector<char*>& env,
                         const JobOptions& options) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slaveName = ::ptsname(master_);
        int report[2];
        if (::pipe(report) != 0) return;
        winsize size{static_cast<unsigned short>(options.rows),
                     static_cast<unsigned short>(options.cols), 0, 0};
        const pid_t parent = ::getpid();
        const pid_t shell = ::fork();
        if (shell == 0) {
            // Only the shell ends with the test: the program hears the hang-up its end leaves,
            // as on a closed terminal.
            endWithTheTest(parent);
            ::close(report[0]);
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
            ::setsid();
            const int slave = ::open(slaveName.c_str(), O_RDWR); // the controlling terminal
            ::ioctl(slave, TIOCSWINSZ, &size);
            const pid_t job = ::fork();
            if (job == 0) {
                ::setpgid(0, 0);
                while (::tcgetpgrp(slave) != ::getpgrp()) ::usleep(1000);
                for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
                ::close(slave);
                ::close(report[1]);
                if (::chdir(dir_.c_str()) != 0) ::_exit(126);
                ::execve(args[0], args.data(), env.data());
                ::_exit(127);
            }
            ::setpgid(job, job);
            ::tcsetpgrp(slave, job);
            (void)!::write(report[1], &job, sizeof job);
            int status = 0;
            while (::waitpid(job, &status, 0) != job) {
            }
            (void)!::write(report[1], &status, sizeof status);
            ::_exit(0);
        }
        ::close(report[1]);
        child_ = shell;
        statusPipe_ = report[0];
        pid_t job = -1;
        if (::read(statusPipe_, &job, sizeof job) == sizeof job) pid_ = job;
        reader_ = std::thread([this] { drain(); });
    }

    void drain() {
        char buffer[4096];
        while (!stopReader_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n < 0 && errno == EIO) closed_ = true; // the program and its shell have gone
            if (n <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            std::lock_guard lock(mutex_);
            shown_.append(buffer, static_cast<size_t>(n));
            screen_.feed(std::string_view(buffer, static_cast<size_t>(n)));
        }
    }

    std::string dir_;
    bool onTerminal_ = false;
    pid_t pid_ = -1;   // the program
    pid_t child_ = -1; // ours to reap: the program itself, or its shell
    int input_ = -1;
    int master_ = -1;
    int statusPipe_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    int status_ = 0; // as waitpid gave it
    std::atomic<bool> closed_{false};
    std::thread reader_;
    std::atomic<bool> stopReader_{false};
    std::mutex mutex_;
    std::string shown_;
    TerminalScreen screen_;
    size_t mark_ = 0;
};

} // namespace marvolt::testing
