// The built tracker on real files: fatal start-up messages, and a normal exit from a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"

namespace marvolt {
namespace {

using testing::TempDir;

std::string bytes(size_t n) {
    return std::string(n, '\x55');
}

TEST(TrackerBinary, FontAndPaletteFailures) {
    struct Case {
        const char* name;
        std::optional<size_t> fontSize, paletteSize;
        const char* message;
        const char* detail; // the second line, after the file's name
    };
    const Case cases[] = {
        {"both missing", std::nullopt, std::nullopt, "file missing", "MARVOL.GLY was not found in"},
        {"palette missing", 2048, std::nullopt, "file missing", "MARVOL.PAL was not found in"},
        {"font missing", std::nullopt, 48, "file missing", "MARVOL.GLY was not found in"},
        {"corrupt font, missing palette", 2047, std::nullopt, "file missing",
         "MARVOL.PAL was not found in"},
        {"font one short", 2047, 48, "file corrupt", "MARVOL.GLY in"},
        {"font one long", 2049, 48, "file corrupt", "MARVOL.GLY in"},
        {"palette one short", 2048, 47, "file corrupt", "MARVOL.PAL in"},
        {"palette one long", 2048, 49, "file corrupt", "MARVOL.PAL in"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.fontSize) dir.write("MARVOL.GLY", bytes(*c.fontSize));
        if (c.paletteSize) dir.write("marvol.pal", bytes(*c.paletteSize));
        const auto r = testing::runProgram(dir.path(), testing::builtProgram("marvolt"));
        EXPECT_EQ(r.exitCode, 1) << c.name;
        // The message stays the first line; the second says which file, where, and what to do.
        const size_t lineEnd = r.out.find('\n');
        EXPECT_EQ(r.out.substr(0, lineEnd), c.message) << c.name;
        const std::string second = r.out.substr(lineEnd + 1);
        EXPECT_EQ(second.rfind(c.detail, 0), 0u) << c.name << ": " << second;
        EXPECT_NE(second.find(dir.path() + "/"), std::string::npos) << second;
        EXPECT_NE(second.find("./run"), std::string::npos) << second;
        EXPECT_EQ(second.back(), '\n');
        EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 1) << second;
        EXPECT_FALSE(dir.exists("MARVOL.INI")) << c.name; // nothing past the screen checks ran
    }
}

TEST(TrackerBinary, AnUnknownDisplayIsRefusedWithTheOnesThereAre) {
    TempDir dir;
    for (const char* program : {"marvolt", "fontedit", "paledit"}) {
        const auto r = testing::runProgram(dir.path(), "env MARVOLT_DISPLAY=termnial " +
                                                           testing::builtProgram(program));
        EXPECT_EQ(r.exitCode, 2) << program;
        EXPECT_EQ(r.out, "") << program;
        EXPECT_EQ(r.err, std::string(program) +
                             ": MARVOLT_DISPLAY=termnial is not a display; use window, terminal "
                             "or none (unset: a window where a display exists, else the "
                             "terminal)\n");
    }
}

class TrackerBinaryWorkDir : public ::testing::Test {
  protected:
    TrackerBinaryWorkDir() {
        std::filesystem::copy_file(testing::builtWorkFile("MARVOL.GLY"), dir_.file("MARVOL.GLY"));
        std::filesystem::copy_file(testing::builtWorkFile("MARVOL.PAL"), dir_.file("MARVOL.PAL"));
    }
    TempDir dir_;
};

TEST_F(TrackerBinaryWorkDir, EscapeAndYesEndWithTheBanner) {
    const auto r = testing::runProgram(dir_.path(), testing::builtProgram("marvolt"), "\x1by");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.out.rfind("Marvolt v1.06 says : ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.size(), 21u + 21u + 1u);
    const std::string d = dir_.path() + "/";
    EXPECT_EQ(dir_.read("MARVOL.INI"), d + "SONG/\r\n" + d + "INST/\r\nNOFLIPSTEREO\r\n");
}

TEST_F(TrackerBinaryWorkDir, AnIniThatCannotBeCreatedEndsWithAReport) {
    std::filesystem::create_directory(
        dir_.file("MARVOL.INI")); // a directory where the file should be
    const auto r = testing::runProgram(dir_.path(), testing::builtProgram("marvolt"), "\x1by");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find("MARVOL.INI"), std::string::npos) << r.out;
}

} // namespace
} // namespace marvolt
