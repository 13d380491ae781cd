// A MIDI byte ends a key wait at once on every frontend: the wait returns with no key, so that
// the program's loop turns and reads the byte, however long the wait would have been.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/machine.h"
#include "platform/midi/mpu401.h"
#include "platform/stream_frontend.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/window/sdl_window.h"
#include "tests/support/dummy_video.h"
#include "tests/support/patience.h"

namespace pc {
namespace {

using marvolt::testing::kPatience;

constexpr int kHourMs = 3600 * 1000; // a wait no test would sit out

struct Pipe {
    Pipe() { (void)!::pipe(fds); }
    ~Pipe() {
        for (const int fd : fds) ::close(fd);
    }
    int fds[2] = {-1, -1};
};

// A pseudo-terminal whose screen output is read away, so that frames never fill it.
class DrainedPty {
  public:
    DrainedPty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        reader_ = std::thread([this] {
            char buffer[4096];
            pollfd p{master_, POLLIN, 0};
            while (!stop_)
                if (::poll(&p, 1, 50) > 0 && ::read(master_, buffer, sizeof buffer) <= 0) return;
        });
    }
    ~DrainedPty() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        for (const int fd : {slave_, master_})
            if (fd >= 0) ::close(fd);
    }
    int slave() const { return slave_; }
    int master() const { return master_; }

  private:
    int master_ = -1, slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// Runs the frontend's wait on this thread (the window's calls belong to the thread that opened
// it) while another thread hands the MPU-401 a note. Should the wait not end by itself, that
// thread types a key once its patience is spent, so that a failing test still ends.
void expectANoteEndsTheWait(Machine& machine, Frontend& frontend,
                            const std::function<void()>& typeAKey) {
    Mpu401 mpu(machine);
    mpu.setArrivalHook([&machine] { machine.wakeKeyWaits(); });
    machine.setFrontend(&frontend);
    std::promise<void> returned;
    std::future<void> waitEnded = returned.get_future();
    std::atomic<bool> typed{false};
    std::thread keyboard([&] {
        const uint8_t noteOn[] = {0x90, 60, 100};
        mpu.receive(noteOn);
        if (waitEnded.wait_for(kPatience) == std::future_status::timeout) {
            typed = true;
            typeAKey();
        }
    });
    frontend.pump(machine, kHourMs);
    returned.set_value();
    keyboard.join();
    EXPECT_FALSE(typed) << "the wait went on until a key came";
    EXPECT_FALSE(machine.keys().waiting());
    EXPECT_EQ(machine.in(Mpu401::kDataPort), 0x90); // the note is there to read
    machine.setFrontend(nullptr);
}

TEST(KeyWaitWake, ANoteEndsTheWaitOfEveryFrontend) {
    {
        SCOPED_TRACE("keys from a stream");
        Pipe pipe;
        Machine machine;
        StreamFrontend frontend(pipe.fds[0]);
        expectANoteEndsTheWait(machine, frontend, [&] { (void)!::write(pipe.fds[1], "k", 1); });
    }
    {
        SCOPED_TRACE("terminal");
        DrainedPty pty;
        ASSERT_GE(pty.slave(), 0);
        std::string error;
        const std::unique_ptr<TerminalFrontend> frontend =
            TerminalFrontend::open(pty.slave(), pty.slave(), error);
        ASSERT_NE(frontend, nullptr) << error;
        Machine machine;
        expectANoteEndsTheWait(machine, *frontend, [&] { (void)!::write(pty.master(), "k", 1); });
        frontend->restore();
    }
    {
        SCOPED_TRACE("window");
        const marvolt::testing::DummyVideo video;
        std::string error;
        const std::unique_ptr<SdlWindowFrontend> window = SdlWindowFrontend::open(error);
        ASSERT_NE(window, nullptr) << error;
        Machine machine;
        window->pump(machine, 0); // the window's own events of its opening
        expectANoteEndsTheWait(machine, *window, [] {
            SDL_Event other{};
            other.type = SDL_USEREVENT;
            SDL_PushEvent(&other);
        });
        window->restore();
    }
}

// The key waits that give a key go on waiting through a wake, for the key that comes after it.
TEST(KeyWaitWake, ReadingAKeyWaitsOnThroughAWake) {
    Pipe pipe;
    Machine machine;
    StreamFrontend frontend(pipe.fds[0]);
    machine.setFrontend(&frontend);
    machine.wakeKeyWaits(); // pending before the wait starts
    std::thread typist([&] { (void)!::write(pipe.fds[1], "k", 1); });
    EXPECT_EQ(machine.readChar(), 'k');
    typist.join();
    machine.wakeKeyWaits();
    EXPECT_FALSE(machine.keyPressed()); // a poll ends with no key
    machine.setFrontend(nullptr);
}

} // namespace
} // namespace pc
