// The built programs on a terminal as a shell runs them: a quit signal ends each through its
// own shutdown with the terminal handed back, a stop from outside hands the terminal back until
// the program continues, and then the program owns it again (the whole screen drawn anew).
#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <string>

#include "tests/support/program_job.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"

namespace marvolt {
namespace {

using testing::ProgramJob;
using testing::TempDir;
using namespace std::chrono_literals;

constexpr const char* kEnterScreen = "\x1b[?1049h";
constexpr const char* kLeaveScreen = "\x1b[?1049l";

struct Program {
    const char* name;
    std::vector<std::string> args;
    bool fullScreen; // else keys only, the way mvtplay's live display holds the terminal
    const char* quitKeys;
    const char* readyText = nullptr;    // shown once it reads keys, where start-up takes a while
    const char* quitQuestion = nullptr; // asked after the quit keys, answered "y"
};

// Each program with what it needs in its directory (the tracker's work files serve the
// editors: marvol.gly and marvol.pal are found whatever their case).
const Program kPrograms[] = {
    {"marvolt", {}, true, "\x1b", "succesfully detected", "Really exit to dos?"},
    {"fontedit", {}, true, "\x1b"},
    {"paledit", {}, true, "\x1b"},
    {"bankedit", {}, true, nullptr},
    {"mvtplay", {"--loops=50", "DEMO.MVT"}, false, "q"},
};

class TerminalJobs : public ::testing::Test {
  protected:
    TerminalJobs() {
        testing::copyScreenFiles(dir_);
        std::filesystem::copy_file(testing::builtWorkFile("SONG/DEMO.MVT"), dir_.file("DEMO.MVT"));
    }

    std::unique_ptr<ProgramJob> start(const Program& p) {
        std::vector<std::string> argv{testing::builtProgram(p.name)};
        argv.insert(argv.end(), p.args.begin(), p.args.end());
        auto job = std::make_unique<ProgramJob>(dir_.path(), argv, testing::kTerminalJob);
        EXPECT_TRUE(job->started()) << p.name;
        EXPECT_TRUE(waitUntilItHoldsTheTerminal(*job, p, true))
            << p.name << " never took the terminal";
        return job;
    }

    // Full screen: its first frame is out. Keys only: the terminal no longer echoes.
    static bool waitUntilItHoldsTheTerminal(ProgramJob& job, const Program& p, bool startUp) {
        if (p.fullScreen && !job.waitForOutput(kEnterScreen)) return false;
        if (startUp && p.readyText && !job.waitForScreen(p.readyText)) return false;
        const auto end = std::chrono::steady_clock::now() + testing::kPatience;
        while (std::chrono::steady_clock::now() < end) {
            if ((job.terminalModes().c_lflag & ECHO) == 0) {
                std::this_thread::sleep_for(300ms); // and past its start-up
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    static bool cooked(const termios& t) {
        return (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
    }

    TempDir dir_;
};

TEST_F(TerminalJobs, QuitSignalsEndEveryProgramWithTheTerminalHandedBack) {
    for (const Program& p : kPrograms) {
        for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(p.name) + " signal " + std::to_string(sig));
            const auto job = start(p);
            job->mark();
            job->signal(sig);
            EXPECT_EQ(job->waitExit(), 128 + sig);
            EXPECT_TRUE(cooked(job->terminalModes()));
            if (p.fullScreen) {
                EXPECT_TRUE(job->waitForOutput(kLeaveScreen));
            }
        }
    }
}

TEST_F(TerminalJobs, AStopHandsTheTerminalBackUntilTheProgramContinues) {
    for (const Program& p : kPrograms) {
        if (!p.quitKeys) continue;
        SCOPED_TRACE(p.name);
        const auto job = start(p);
        job->mark();
        job->signal(SIGTSTP);
        ASSERT_TRUE(job->waitStopped());
        EXPECT_TRUE(cooked(job->terminalModes()));
        if (p.fullScreen) {
            EXPECT_TRUE(job->waitForOutput(kLeaveScreen));
        }

        job->mark();
        job->signal(SIGCONT);
        if (p.fullScreen) {
            // The screen comes back whole: taken again, cleared and every row drawn.
            EXPECT_TRUE(job->waitForOutput(kEnterScreen));
            EXPECT_TRUE(job->waitForOutput("\x1b[25;1H"));
        }
        EXPECT_TRUE(waitUntilItHoldsTheTerminal(*job, p, false));
        EXPECT_FALSE(cooked(job->terminalModes()));
        job->type(p.quitKeys); // it takes keys again
        if (p.quitQuestion) {
            // Typed only once the question is up: an Esc read together with the "y" would be
            // Alt+Y, however long the pause between them.
            EXPECT_TRUE(job->waitForScreen(p.quitQuestion)) << job->screenText();
            job->type("y");
        }
        EXPECT_EQ(job->waitExit(), 0);
        EXPECT_TRUE(cooked(job->terminalModes()));
    }
}

} // namespace
} // namespace marvolt
