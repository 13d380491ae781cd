// Holding a terminal (a pseudo-terminal here) full screen or for keys only, handing it back,
// and quit signals taken as a request to end.
#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/terminal/quit_signals.h"

namespace pc {
namespace {

// A pseudo-terminal pair; `open(slave)` is the program's side.
struct Pty {
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slaveName = ::ptsname(master);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
    int openSlave(int flags = O_RDWR | O_NOCTTY) const { return ::open(slaveName.c_str(), flags); }
    std::string drain() const {
        std::string got;
        char buffer[256];
        pollfd p{master, POLLIN, 0};
        while (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        return got;
    }

    int master = -1;
    std::string slaveName;
};

termios modesOf(int fd) {
    termios t{};
    ::tcgetattr(fd, &t);
    return t;
}

TEST(TerminalSessionTest, FullScreenTakesRawModeAndTheScreenAndGivesBothBack) {
    Pty pty;
    ASSERT_GE(pty.master, 0);
    const int slave = pty.openSlave();
    ASSERT_GE(slave, 0);
    const termios before = modesOf(slave);
    {
        TerminalSession session;
        std::string error;
        ASSERT_TRUE(session.enter(slave, slave, error)) << error;
        const termios raw = modesOf(slave);
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(raw.c_oflag & OPOST, 0u);
        EXPECT_NE(pty.drain().find("\x1b[?1049h"), std::string::npos); // the alternate screen

        TerminalSession second;
        EXPECT_FALSE(second.enter(slave, slave, error)); // one holder at a time
        EXPECT_FALSE(error.empty());

        ASSERT_EQ(::write(pty.master, "ab", 2), 2);
        EXPECT_EQ(session.readInput(1000), "ab");
    }
    const termios after = modesOf(slave);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_NE(pty.drain().find("\x1b[?1049l"), std::string::npos);
    ::close(slave);
}

TEST(TerminalSessionTest, KeysOnlyRefusesWhatIsNotItsTerminal) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    TerminalSession session;
    std::string error;
    EXPECT_FALSE(session.enterKeysOnly(pipeFds[0], error));
    EXPECT_EQ(error, "input is not a terminal");

    Pty pty; // a terminal, but not this process's: its foreground is nobody's here
    const int slave = pty.openSlave();
    error.clear();
    EXPECT_FALSE(session.enterKeysOnly(slave, error));
    EXPECT_EQ(error, "not in the terminal's foreground");
    EXPECT_FALSE(session.active());
    EXPECT_EQ(session.readInput(1), ""); // without a terminal it only waits
    ::close(slave);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

// The child becomes a session leader whose controlling terminal is the pty, as a player
// started from a shell has; it reports by its exit code.
int keysOnlyChild(const Pty& pty) {
    if (::setsid() < 0) return 10;
    const int slave = pty.openSlave(O_RDWR); // the first terminal a session leader opens
    if (slave < 0) return 11;
    const termios before = modesOf(slave);
    {
        TerminalSession session;
        std::string error;
        if (!session.enterKeysOnly(slave, error)) return 12;
        const termios keys = modesOf(slave);
        if ((keys.c_lflag & (ICANON | ECHO | ISIG)) != 0) return 13;
        if ((keys.c_oflag & OPOST) == 0) return 14; // output is left as it was
        if (::write(slave, "go", 2) != 2) return 15;
        if (session.readInput(2000) != "q") return 16;
    }
    if (modesOf(slave).c_lflag != before.c_lflag) return 17;
    return 0;
}

TEST(TerminalSessionTest, KeysOnlyReadsSingleKeysAndLeavesOutputAlone) {
    Pty pty;
    ASSERT_GE(pty.master, 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(keysOnlyChild(pty));
    // The child says "go" once its keys are raw: a single key then arrives without Enter.
    std::string seen;
    for (int i = 0; i < 100 && seen.find("go") == std::string::npos; ++i) seen += pty.drain();
    ASSERT_NE(seen.find("go"), std::string::npos);
    EXPECT_EQ(seen.find("\x1b["), std::string::npos); // no screen sequences in keys-only mode
    ASSERT_EQ(::write(pty.master, "q", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

volatile std::sig_atomic_t gOwnHandlerRan = 0;
extern "C" void ownHandler(int) {
    gOwnHandlerRan = 1;
}

TEST(QuitSignalsTest, AQuitSignalBecomesARequestAndTheOldHandlerComesBack) {
    struct sigaction own {};
    own.sa_handler = ownHandler;
    sigemptyset(&own.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGTERM, &own, &previous), 0);
    {
        QuitSignals quit;
        EXPECT_FALSE(QuitSignals::requested());
        ::raise(SIGTERM);
        EXPECT_TRUE(QuitSignals::requested());
        EXPECT_EQ(QuitSignals::signalNumber(), SIGTERM);
        EXPECT_EQ(gOwnHandlerRan, 0);
    }
    ::raise(SIGTERM);
    EXPECT_EQ(gOwnHandlerRan, 1);
    ::sigaction(SIGTERM, &previous, nullptr);
}

TEST(QuitSignalsTest, ASessionMadeInsideStillTakesQuitSignalsAsRequests) {
    Pty pty;
    const int slave = pty.openSlave();
    ASSERT_GE(slave, 0);
    QuitSignals quit;
    {
        TerminalSession session;
        std::string error;
        ASSERT_TRUE(session.enter(slave, slave, error)) << error;
        ::raise(SIGINT);
        EXPECT_EQ(QuitSignals::signalNumber(), SIGINT);
        EXPECT_TRUE(session.active()); // the terminal is still held: the program ends itself
        ::raise(SIGINT);               // and the next one is caught the same way
        EXPECT_TRUE(session.active());
    }
    ::close(slave);
}

} // namespace
} // namespace pc
