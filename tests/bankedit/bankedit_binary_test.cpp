// The built bankedit on real files, with keys from standard input: a bank created, the
// screen handed back, the exit line on standard output.
#include <gtest/gtest.h>

#include "tests/bankedit/bank_editor_run.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace marvolt {
namespace {

TEST(BankeditBinary, CreatesABankAndEndsWithTheExitLine) {
    testing::TempDir dir;
    dir.write("PIANO.INS", testing::bytesOf(testing::instrumentRecord("PIANO.INS", "Piano", 3)));
    // Tab to the bank window, C, a name, Enter; Enter closes the MESSAGE box; Esc ends.
    const auto r =
        testing::runProgram(dir.path(), testing::builtProgram("bankedit"), "\tcdemo\r\r\x1b");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Succesful exit\n");
    EXPECT_EQ(dir.read("DEMO.FIB"), testing::bankOf({}));
    EXPECT_EQ(dir.read("PIANO.INS"),
              testing::bytesOf(testing::instrumentRecord("PIANO.INS", "Piano", 3)));
}

} // namespace
} // namespace marvolt
