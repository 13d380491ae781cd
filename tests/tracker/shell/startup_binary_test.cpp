// The built tracker on real files: fatal start-up messages, and a normal exit from a script.
#include <gtest/gtest.h>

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
    };
    const Case cases[] = {
        {"both missing", std::nullopt, std::nullopt, "file missing\n"},
        {"palette missing", 2048, std::nullopt, "file missing\n"},
        {"font missing", std::nullopt, 48, "file missing\n"},
        {"corrupt font, missing palette", 2047, std::nullopt, "file missing\n"},
        {"font one short", 2047, 48, "file corrupt\n"},
        {"font one long", 2049, 48, "file corrupt\n"},
        {"palette one short", 2048, 47, "file corrupt\n"},
        {"palette one long", 2048, 49, "file corrupt\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.fontSize) dir.write("MARVOL.GLY", bytes(*c.fontSize));
        if (c.paletteSize) dir.write("marvol.pal", bytes(*c.paletteSize));
        const auto r = testing::runProgram(dir.path(), testing::builtProgram("marvolt"));
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_EQ(r.out, c.message) << c.name;
        EXPECT_FALSE(dir.exists("MARVOL.INI")) << c.name; // nothing past the screen checks ran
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
