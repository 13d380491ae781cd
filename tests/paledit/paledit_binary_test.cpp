// The built paledit on real files, with keys from standard input or on a terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/paledit/palette_editor_run.h"
#include "tests/support/program_job.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace marvolt {
namespace {

TEST(PaleditBinary, ExitCodesAndTheSavedFile) {
    testing::TempDir dir;
    const std::string paledit = testing::builtProgram("paledit");
    auto r = testing::runProgram(dir.path(), paledit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "marvol.pal not found.\n");

    dir.write("marvol.pal", std::string(47, '\x01'));
    r = testing::runProgram(dir.path(), paledit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "marvol.pal is damaged.\n");

    dir.write("marvol.pal", testing::countingPalette());
    r = testing::runProgram(dir.path(), paledit, "wx\x1b");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Exit without saving\n");
    EXPECT_EQ(dir.read("marvol.pal"), testing::countingPalette());

    r = testing::runProgram(dir.path(), paledit, "wqqT");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "marvol.pal saved\n");
    std::string expected = testing::countingPalette();
    expected[0] = 0; // 0 + 1 - 1 - 1, not below 0
    EXPECT_EQ(dir.read("marvol.pal"), expected);
}

// A FIFO opens only once something holds its other end: the editor must not wait for that.
TEST(PaleditBinary, AFifoIsAPaletteThatIsNotThere) {
    testing::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("MARVOL.PAL").c_str(), 0600), 0);
    testing::ProgramJob run(dir.path(), {testing::builtProgram("paledit")}, testing::kTerminalJob);
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.waitForOutput("marvol.pal not found.")) << run.shown();
    EXPECT_EQ(run.waitExit(), 1);
}

} // namespace
} // namespace marvolt
