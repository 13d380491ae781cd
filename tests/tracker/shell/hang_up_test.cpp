// The built tracker with keys from a pipe (MARVOLT_DISPLAY=none) when no one can answer any
// more: the input ends, or SIGTERM, SIGINT or SIGHUP come. It asks nothing, keeps an unsaved
// song in backup.mvt, says so on standard error and shuts down as usual.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/program_job.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"
#include "tracker/song/song_decoder.h"

namespace marvolt {
namespace {

using testing::ProgramJob;
using testing::TempDir;

constexpr const char* kBanner = "Marvolt v1.06 says : ";
constexpr const char* kNoteKey = "q"; // a note in the pattern editor: the song is modified

const testing::JobOptions kOnPipe{.onTerminal = false,
                                  .environment = {"MARVOLT_DISPLAY=none", "SDL_AUDIODRIVER=dummy"}};

class TrackerHangUp : public ::testing::Test {
  protected:
    TrackerHangUp() { testing::copyScreenFiles(dir_); }

    // Started, given `keys`, and waiting for the next ones.
    std::unique_ptr<ProgramJob> startWith(const std::string& keys) {
        auto job = std::make_unique<ProgramJob>(
            dir_.path(), std::vector<std::string>{testing::builtProgram("marvolt")}, kOnPipe);
        EXPECT_TRUE(job->started());
        job->type(keys);
        EXPECT_TRUE(job->inputTaken()) << "the tracker does not read its keys";
        return job;
    }

    void expectNormalShutdown(const ProgramJob& job) {
        EXPECT_EQ(job.out().rfind(kBanner, 0), 0u) << job.out();
        EXPECT_EQ(dir_.read("MARVOL.INI").substr(dir_.read("MARVOL.INI").size() - 14),
                  "NOFLIPSTEREO\r\n");
    }

    void expectBackup(const ProgramJob& job, bool modified, const std::string& reason) {
        EXPECT_EQ(dir_.exists("backup.mvt"), modified);
        const std::string note =
            "marvolt: " + reason + ": the unsaved song was saved to backup.mvt\n";
        EXPECT_EQ(job.err(), modified ? note : "");
        if (!modified) return;
        const std::string saved = dir_.read("backup.mvt");
        const std::vector<uint8_t> bytes(saved.begin(), saved.end());
        EXPECT_TRUE(hasSongMagic(bytes));
    }

    TempDir dir_;
};

TEST_F(TrackerHangUp, AtTheEndOfItsInputItShutsDown) {
    for (const bool modified : {false, true}) {
        std::filesystem::remove(dir_.file("backup.mvt"));
        const auto job = startWith(modified ? kNoteKey : "");
        job->closeInput();
        EXPECT_EQ(job->waitExit(), 0) << "modified " << modified;
        expectNormalShutdown(*job);
        expectBackup(*job, modified, "end of input");
    }
}

TEST_F(TrackerHangUp, QuitSignalsEndItThroughItsShutdown) {
    struct Case {
        int signal;
        const char* name;
        bool modified;
    };
    for (const Case c : {Case{SIGTERM, "SIGTERM", true}, Case{SIGINT, "SIGINT", false},
                         Case{SIGHUP, "SIGHUP", true}}) {
        std::filesystem::remove(dir_.file("backup.mvt"));
        const auto job = startWith(c.modified ? kNoteKey
                                              : "\x1b"
                                                "n"); // Esc, and "no" to leave
        job->signal(c.signal);
        EXPECT_EQ(job->waitExit(), 128 + c.signal) << c.name;
        expectNormalShutdown(*job);
        expectBackup(*job, c.modified, c.name);
    }
}

// Keys still in the pipe when the input ends count: the exit they ask for is the one taken.
TEST_F(TrackerHangUp, TheLastKeysOfAScriptStillCount) {
    const auto r = testing::runProgram(dir_.path(), testing::builtProgram("marvolt"),
                                       std::string(kNoteKey) + "\x1by" + "n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(dir_.exists("backup.mvt")); // the save question was answered "n"
    EXPECT_EQ(r.err, "");
}

} // namespace
} // namespace marvolt
