// The built fontedit on real files, with keys from standard input.
#include <gtest/gtest.h>

#include "tests/fontedit/font_editor_run.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace marvolt {
namespace {

TEST(FonteditBinary, ExitCodesAndOutputOnTheWayOut) {
    testing::TempDir dir;
    const std::string fontedit = testing::builtProgram("fontedit");
    auto r = testing::runProgram(dir.path(), fontedit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "Can not load marvol.gly\n");

    r = testing::runProgram(dir.path(), fontedit + " /?");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("Marvolt font editor version 0.5", 0), 0u);
    EXPECT_NE(r.out.find("backup of the original .GLY-file.\n"), std::string::npos);

    const std::string font = testing::patternBytes(2048, 1);
    dir.write("marvol.gly", font);
    r = testing::runProgram(dir.path(), fontedit, "++ -\x1b");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.read("marvol.gly"), font);
}

} // namespace
} // namespace marvolt
