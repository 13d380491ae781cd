// The built tracker with keys from a pipe (MARVOLT_DISPLAY=none) when no one can answer any
// more: the input ends, or SIGTERM, SIGINT, SIGHUP or SIGQUIT come. It asks nothing, keeps an
// unsaved song in _RECOVER.MVT in the song directory (backup.mvt in the current directory when
// that cannot be written), names the file on standard error and shuts down as usual.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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
constexpr const char* kRecoveryFile = "SONG/_RECOVER.MVT";

const testing::JobOptions kOnPipe{
    .onTerminal = false,
    .environment = {"MARVOLT_DISPLAY=none", "SDL_AUDIODRIVER=dummy", "MARVOLT_MIDI=none"}};

class TrackerHangUp : public ::testing::Test {
  protected:
    TrackerHangUp() {
        testing::copyScreenFiles(dir_);
        std::filesystem::create_directory(dir_.file("SONG"));
    }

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

    // `file` within the work directory; standard error names it as the tracker wrote it.
    void expectKept(const ProgramJob& job, bool modified, const std::string& reason,
                    const std::string& file, const std::string& shownName) {
        EXPECT_EQ(dir_.exists(file), modified) << reason;
        const std::string note =
            "marvolt: " + reason + ": the unsaved song was saved to " + shownName + "\n";
        EXPECT_EQ(job.err(), modified ? note : "");
        if (!modified) return;
        const std::string saved = dir_.read(file);
        const std::vector<uint8_t> bytes(saved.begin(), saved.end());
        EXPECT_TRUE(hasSongMagic(bytes));
    }
    void expectRecoveryFile(const ProgramJob& job, bool modified, const std::string& reason) {
        expectKept(job, modified, reason, kRecoveryFile, dir_.path() + "/" + kRecoveryFile);
        EXPECT_FALSE(dir_.exists("backup.mvt"));
    }
    void removeKeptFiles() {
        std::filesystem::remove(dir_.file("backup.mvt"));
        std::filesystem::remove(dir_.file(kRecoveryFile));
    }

    TempDir dir_;
};

TEST_F(TrackerHangUp, AtTheEndOfItsInputItShutsDown) {
    for (const bool modified : {false, true}) {
        removeKeptFiles();
        const auto job = startWith(modified ? kNoteKey : "");
        job->closeInput();
        EXPECT_EQ(job->waitExit(), 0) << "modified " << modified;
        expectNormalShutdown(*job);
        expectRecoveryFile(*job, modified, "end of input");
    }
}

TEST_F(TrackerHangUp, QuitSignalsEndItThroughItsShutdown) {
    struct Case {
        int signal;
        const char* name;
        bool modified;
    };
    for (const Case c : {Case{SIGTERM, "SIGTERM", true}, Case{SIGINT, "SIGINT", false},
                         Case{SIGHUP, "SIGHUP", true}, Case{SIGQUIT, "SIGQUIT", true}}) {
        removeKeptFiles();
        const auto job = startWith(c.modified ? kNoteKey
                                              : "\x1b"
                                                "n"); // Esc, and "no" to leave
        job->signal(c.signal);
        EXPECT_EQ(job->waitExit(), 128 + c.signal) << c.name;
        expectNormalShutdown(*job);
        expectRecoveryFile(*job, c.modified, c.name);
    }
}

// The tracker never creates the song directory: without it the song goes where it went before
// there was a recovery file.
TEST_F(TrackerHangUp, WithoutASongDirectoryTheSongGoesToBackupMvt) {
    std::filesystem::remove(dir_.file("SONG"));
    const auto job = startWith(kNoteKey);
    job->signal(SIGTERM);
    EXPECT_EQ(job->waitExit(), 128 + SIGTERM);
    expectNormalShutdown(*job);
    expectKept(*job, true, "SIGTERM", "backup.mvt", "backup.mvt");
}

// Keys still in the pipe when the input ends count: the exit they ask for is the one taken.
TEST_F(TrackerHangUp, TheLastKeysOfAScriptStillCount) {
    const auto r = testing::runProgram(dir_.path(), testing::builtProgram("marvolt"),
                                       std::string(kNoteKey) + "\x1by" + "n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(dir_.exists("backup.mvt")); // the save question was answered "n"
    EXPECT_FALSE(dir_.exists(kRecoveryFile));
    EXPECT_EQ(r.err, "");
}

} // namespace
} // namespace marvolt
