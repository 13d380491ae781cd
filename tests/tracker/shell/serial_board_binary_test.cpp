// The built tracker with MARVOLT_SERIAL: its notes reach a pseudo-terminal standing in for the
// board; a port that is no board is said on the status line and at exit, and the tracker plays on.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/program_job.h"
#include "tests/support/pty_board.h"
#include "tests/support/run_program.h"
#include "tests/support/tracker_run.h"

namespace marvolt {
namespace {

using testing::ProgramJob;
using testing::PtyBoard;

constexpr const char* kF6 = "\x1b[17~"; // plays the pattern (a new song's order list is empty)
constexpr uint8_t kKeyOn = 0x20, kBlockAndHighBits = 0x1F;

// The first key-on of a note (a block and frequency with it, not the key-on a note's start
// gives with nothing) at or after `from`, waiting for writes as they arrive.
std::optional<size_t> waitForNote(const PtyBoard& board, size_t from) {
    for (;;) {
        const std::vector<pc::BoardWrite> writes = board.writes();
        for (size_t i = from; i < writes.size(); ++i)
            if (writes[i].reg >= 0xB0 && writes[i].reg <= 0xB8 && (writes[i].value & kKeyOn) &&
                (writes[i].value & kBlockAndHighBits))
                return i;
        if (!board.waitForCount(writes.size() + 1)) return std::nullopt;
    }
}

class TrackerSerialBoard : public ::testing::Test {
  protected:
    TrackerSerialBoard() { testing::copyScreenFiles(dir_); }

    std::unique_ptr<ProgramJob> start(const std::string& port) {
        testing::JobOptions options = testing::kTerminalJob;
        options.environment.push_back("MARVOLT_SERIAL=" + port);
        auto job = std::make_unique<ProgramJob>(
            dir_.path(), std::vector<std::string>{testing::builtProgram("marvolt")}, options);
        EXPECT_TRUE(job->started());
        return job;
    }
    // Esc, yes, and no to saving a song that was changed.
    static void quit(ProgramJob& job, bool songChanged) {
        job.type("\x1b");
        EXPECT_TRUE(job.waitForScreen("Really exit to dos?"));
        job.type("y");
        if (songChanged) {
            EXPECT_TRUE(job.waitForScreen("This song has not been saved yet!"));
            job.type("n");
        }
        EXPECT_EQ(job.waitExit(), 0);
    }

    testing::TempDir dir_;
};

TEST_F(TrackerSerialBoard, TypedNoteAndThePatternsPlayReachTheBoard) {
    PtyBoard board;
    const std::unique_ptr<ProgramJob> job = start(board.port());
    ASSERT_TRUE(job->waitForScreen("succesfully detected"));
    job->type("q"); // a note into the pattern, sounded at once
    const std::optional<size_t> typed = waitForNote(board, 0);
    ASSERT_TRUE(typed);
    const pc::BoardWrite note = board.writes()[*typed];
    job->type(kF6); // the replay plays the same note on the same channel
    EXPECT_GT(board.waitForWrite(note, *typed + 1), 0);
    quit(*job, true);
    const std::string shown = job->shownToTheEnd();
    EXPECT_EQ(shown.find("Serial board lost"), std::string::npos) << shown;
}

TEST_F(TrackerSerialBoard, PortThatIsNoBoardIsSaidAndTheTrackerPlaysOn) {
    const std::unique_ptr<ProgramJob> job = start("/nonexistent");
    const std::string message = "Serial board not used: /nonexistent: no such port; the emulator";
    EXPECT_TRUE(job->waitForScreen(message));
    job->type(kF6);
    EXPECT_TRUE(job->waitForScreen("Playing.."));
    quit(*job, false);
    EXPECT_NE(job->shownToTheEnd().find("marvolt: " + message + " plays"), std::string::npos);
}

} // namespace
} // namespace marvolt
