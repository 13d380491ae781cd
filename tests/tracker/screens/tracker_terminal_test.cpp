// The built tracker in a terminal (a pseudo-terminal of 80x50), typed at as a terminal sends
// keys: notes, Ctrl+W with a name, New song, Ctrl+R and Enter, Esc and y.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tests/support/patience.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_screen.h"
#include "tests/support/tracker_run.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

using namespace std::chrono_literals;

// The tracker on the slave side of a pseudo-terminal; what it draws is read and kept.
class TerminalRun {
  public:
    explicit TerminalRun(const std::string& dir) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        const std::string slave = ::ptsname(master_);
        const std::string program = testing::builtProgram("marvolt");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            const int fd = ::open(slave.c_str(), O_RDWR);
            winsize size{50, 80, 0, 0};
            ::ioctl(fd, TIOCSWINSZ, &size);
            for (int std = 0; std <= 2; ++std) ::dup2(fd, std);
            if (::chdir(dir.c_str()) != 0) ::_exit(120);
            ::setenv("MARVOLT_DISPLAY", "terminal", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::unsetenv("DISPLAY");
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(121);
        }
        reader_ = std::thread([this] { drain(); });
    }
    ~TerminalRun() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (master_ >= 0) ::close(master_);
    }

    bool started() const { return pid_ > 0; }
    // Whether the screen, as the terminal shows it, holds `text` on a row within the time.
    bool waitForScreen(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + testing::kPatience;
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard lock(mutex_);
                if (screen_.shows(text)) return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    std::string screenText() {
        std::lock_guard lock(mutex_);
        return screen_.text();
    }
    // Bytes as the terminal sends them, then a pause so that the next ones come apart.
    void send(const std::string& bytes, std::chrono::milliseconds pause = 100ms) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        std::this_thread::sleep_for(pause);
    }
    // The exit code, or -1 when the program has not ended within the time.
    int waitForExit(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

  private:
    void drain() {
        char buffer[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                std::this_thread::sleep_for(10ms);
                continue;
            }
            std::lock_guard lock(mutex_);
            screen_.feed(std::string_view(buffer, static_cast<size_t>(n)));
        }
    }

    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    testing::TerminalScreen screen_{80, 50};
    std::thread reader_;
};

Cell cellOf(const std::string& file, int track, int row) {
    const std::string bytes = testing::slurp(file);
    auto song = makeNewSong();
    (void)decodeSong(std::vector<uint8_t>(bytes.begin(), bytes.end()), *song, {});
    return song->pattern(0).at(track, row);
}

TEST(TrackerTerminal, NotesTypedSavedClearedAndLoadedAgain) {
    testing::TempDir dir;
    testing::copyScreenFiles(dir);
    std::filesystem::create_directory(dir.file("SONG"));
    TerminalRun run(dir.path());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForScreen("Pattern editor")) << run.screenText();
    // Three notes on Track 1; Right three times and Up twice to the instrument's units digit of
    // row 1, "5"; Ctrl+W and a name; Ctrl+N with three yes; Ctrl+R, Enter, yes to the backup.
    // One burst, longer than the BIOS buffer: the terminal holds what does not fit yet.
    run.send("qwe\x1b[C\x1b[C\x1b[C\x1b[A\x1b[A5\x17tune\r\x0eyyy\x12\ry");
    // Esc alone, then yes: the song was loaded, nothing more is asked. The "y" waits for the
    // question, or an Esc still unread would come with it as Alt+Y.
    run.send("\x1b");
    ASSERT_TRUE(run.waitForScreen("Really exit to dos?")) << run.screenText();
    run.send("y");
    EXPECT_EQ(run.waitForExit(testing::kPatience), 0) << run.screenText();

    const std::string tune = dir.file("SONG/TUNE.MVT");
    ASSERT_TRUE(std::filesystem::exists(tune));
    EXPECT_EQ(cellOf(tune, 1, 0), (Cell{0x31, 1, kEmpty, 0, 0}));
    EXPECT_EQ(cellOf(tune, 1, 1), (Cell{0x33, 5, kEmpty, 0, 0}));
    EXPECT_EQ(cellOf(tune, 1, 2), (Cell{0x35, 1, kEmpty, 0, 0}));
    EXPECT_TRUE(std::filesystem::exists(dir.file("backup.mvt")));
    EXPECT_EQ(cellOf(dir.file("backup.mvt"), 1, 0), Cell{});
}

} // namespace
} // namespace marvolt
