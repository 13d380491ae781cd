// Standard error held while a full-screen frontend owns the terminal: nothing reaches the real
// standard error until the release, and then each distinct line once.
#include "platform/terminal/held_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/program_job.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"

namespace pc {
namespace {

// The test's own standard error goes to a file while one lives.
class StderrToFile {
  public:
    explicit StderrToFile(const std::string& path) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrToFile() {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

  private:
    int saved_ = -1;
};

void say(const std::string& text) {
    (void)!::write(STDERR_FILENO, text.data(), text.size());
}

TEST(HeldStderrTest, NothingGetsOutUntilTheReleaseAndThenEachLineOnce) {
    marvolt::testing::TempDir dir;
    const StderrToFile real(dir.file("real"));
    say("before\n");
    {
        HeldStandardError held;
        ASSERT_TRUE(held.hold());
        EXPECT_FALSE(HeldStandardError().hold()); // one holder at a time
        say("ALSA lib a\nALSA lib b\n");
        std::fputs("ALSA lib a\n", stderr);
        say("ALSA lib b\nlast without end");
        EXPECT_EQ(dir.read("real"), "before\n");
        held.release();
        EXPECT_FALSE(held.holding());
        say("after\n");
    }
    EXPECT_EQ(dir.read("real"), "before\nALSA lib a\nALSA lib b\nlast without end\nafter\n");
}

TEST(HeldStderrTest, DistinctLinesKeepTheirFirstPlace) {
    EXPECT_EQ(distinctLines(""), "");
    EXPECT_EQ(distinctLines("b\na\nb\n\n\nc"), "b\na\n\nc\n");
}

// The programs' case: alsa-lib's lines while SDL looks for a sound card that is not there. They
// come after the terminal is handed back, not over the screen.
TEST(HeldStderrTest, TheTrackerShowsLibraryLinesOnlyOnceTheTerminalIsBack) {
    marvolt::testing::TempDir dir;
    marvolt::testing::copyScreenFiles(dir);
    const marvolt::testing::JobOptions options{
        .onTerminal = true, .environment = {"MARVOLT_DISPLAY=terminal", "SDL_AUDIODRIVER=alsa"}};
    marvolt::testing::ProgramJob job(dir.path(), {marvolt::testing::builtProgram("marvolt")},
                                     options);
    // The detection's message is on the screen: the audio device has been probed, and a quit
    // signal ends the tracker through its shutdown.
    ASSERT_TRUE(job.waitForScreen("succesfully detected"));
    job.signal(SIGTERM);
    EXPECT_EQ(job.waitExit(), 128 + SIGTERM);
    ASSERT_TRUE(job.waitForOutput("running silently"));
    const std::string shown = job.shown();
    const size_t firstAlsa = shown.find("ALSA lib");
    if (firstAlsa == std::string::npos) GTEST_SKIP() << "this host has a sound card";
    EXPECT_GT(firstAlsa, shown.find("\x1b[?1049l"));
    const size_t lineEnd = shown.find('\n', firstAlsa);
    const std::string line = shown.substr(firstAlsa, lineEnd - firstAlsa + 1);
    EXPECT_EQ(shown.find(line, lineEnd), std::string::npos) << "repeated: " << line;
}

} // namespace
} // namespace pc
