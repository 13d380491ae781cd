// The built fontedit on real files, with keys from standard input or on a terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/fontedit/font_editor_run.h"
#include "tests/support/program_job.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"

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
    r = testing::runProgram(dir.path(), fontedit, "++ -\x1by"); // y: leave the toggled pixel
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(dir.read("marvol.gly"), font);
}

constexpr const char* kF2 = "\x1bOQ";
constexpr const char* kF3 = "\x1bOR";

// A FIFO opens only once something holds its other end: the editor must not wait for that.
TEST(FonteditBinary, AFifoIsAFontThatCannotBeLoaded) {
    testing::TempDir dir;
    const std::string fontedit = testing::builtProgram("fontedit");
    ASSERT_EQ(::mkfifo(dir.file("MARVOL.GLY").c_str(), 0600), 0);
    {
        testing::ProgramJob run(dir.path(), {fontedit}, testing::kTerminalJob);
        ASSERT_TRUE(run.started());
        EXPECT_TRUE(run.waitForOutput("Can not load marvol.gly")) << run.shown();
        EXPECT_EQ(run.waitExit(), 1);
    }

    ASSERT_EQ(::unlink(dir.file("MARVOL.GLY").c_str()), 0);
    testing::copyScreenFiles(dir);
    for (const char* name : {"pipe.gly", "pipe.itf"})
        ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0);
    testing::ProgramJob run(dir.path(), {fontedit}, testing::kTerminalJob);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForScreen("F1 - SaveGLY")) << run.screenText();
    struct Case {
        const char* key;
        const char* title;
        const char* message;
    };
    for (const Case& c : {Case{kF2, "Load GLY:", "Cannot find : pipe.gly"},
                          Case{kF3, "Load ITF:", "Cannot find : pipe.itf"}}) {
        run.type(c.key);
        ASSERT_TRUE(run.waitForScreen(c.title)) << run.screenText();
        run.type("pipe\r");
        ASSERT_TRUE(run.waitForScreen(c.message)) << run.screenText();
        EXPECT_TRUE(run.waitForScreen("Press key")) << run.screenText();
        run.type("k");
    }
    run.type("\x1b"); // nothing was loaded, so nothing is asked
    EXPECT_EQ(run.waitExit(), 0) << run.screenText();
}

TEST(FonteditBinary, EscAsksBeforeAnEditIsLostAndNGoesBack) {
    testing::TempDir dir;
    testing::copyScreenFiles(dir);
    const std::string font = dir.read("MARVOL.GLY");
    testing::ProgramJob run(dir.path(), {testing::builtProgram("fontedit")}, testing::kTerminalJob);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForScreen("F1 - SaveGLY")) << run.screenText();
    const std::string question = "Font changed. Exit without saving (Y/N)?";
    // The pixel goes into "!" (code 33): one in the space would show on every blank cell.
    run.type("+ \x1b");
    ASSERT_TRUE(run.waitForScreen(question)) << run.screenText();
    run.type("n-"); // back in the editor, which then shows code 32
    ASSERT_TRUE(run.waitForScreen("32")) << run.screenText();
    EXPECT_EQ(run.screenText().find(question), std::string::npos) << run.screenText();
    run.type("\x1b");
    ASSERT_TRUE(run.waitForScreen(question)) << run.screenText();
    run.type("y");
    EXPECT_EQ(run.waitExit(), 0) << run.screenText();
    EXPECT_EQ(dir.read("MARVOL.GLY"), font);
}

} // namespace
} // namespace marvolt
