// Keys from a byte stream: a wait blocks on the input (an idle program takes no CPU) and ends
// for a byte, for the end of the input and for a quit signal.
#include "platform/stream_frontend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "platform/machine.h"
#include "platform/terminal/quit_signals.h"

namespace pc {
namespace {

struct Pipe {
    Pipe() { (void)!::pipe(fds); }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    void closeWriteEnd() {
        ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

TEST(StreamFrontendTest, AWaitEndsForAByteAndForTheEndOfTheInput) {
    Pipe pipe;
    Machine machine;
    StreamFrontend frontend(pipe.fds[0]);
    machine.setFrontend(&frontend);
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        (void)!::write(pipe.fds[1], "ab", 2);
        pipe.closeWriteEnd();
    });
    EXPECT_EQ(machine.readChar(), 'a'); // waited for the byte, however long
    typist.join();
    EXPECT_EQ(machine.readChar(), 'b');
    EXPECT_FALSE(frontend.inputEnded());
    EXPECT_THROW(machine.keyPressed(), ProgramHangUp);
    EXPECT_TRUE(frontend.inputEnded());
    machine.setFrontend(nullptr);
}

// A machine reading keys from a pipe, with the quit signals watched.
struct WatchedPipe {
    WatchedPipe() {
        machine.setFrontend(&frontend);
        machine.watchQuitSignals(true);
    }
    ~WatchedPipe() { machine.setFrontend(nullptr); }

    Pipe pipe;
    Machine machine;
    StreamFrontend frontend{pipe.fds[0]};
    const QuitSignals quit;
};

TEST(StreamFrontendTest, AQuitSignalEndsTheWaitFromAnyThread) {
    WatchedPipe w;
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(::getpid(), SIGTERM); // taken by whichever thread the kernel picks
    });
    int signal = 0;
    try {
        w.machine.readChar();
    } catch (const ProgramHangUp& h) {
        signal = h.signal;
    }
    sender.join();
    EXPECT_EQ(signal, SIGTERM);
    EXPECT_EQ(ProgramHangUp{SIGTERM}.exitCode(), 143);
    EXPECT_EQ(ProgramHangUp{}.exitCode(), 0);
}

// A key already read was typed before the signal came: it is still taken, and the signal ends
// the next wait instead.
TEST(StreamFrontendTest, AKeyTypedBeforeAQuitSignalIsStillTaken) {
    WatchedPipe w;
    (void)!::write(w.pipe.fds[1], "q", 1);
    ASSERT_TRUE(w.machine.keyPressed());
    ::raise(SIGTERM);
    EXPECT_TRUE(w.machine.keyPressed());
    EXPECT_EQ(w.machine.readChar(), 'q');
    EXPECT_THROW(w.machine.keyPressed(), ProgramHangUp);
    EXPECT_THROW(w.machine.readChar(), ProgramHangUp);
}

} // namespace
} // namespace pc
