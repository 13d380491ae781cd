// Every built program, given a directory, a missing file and an empty file where it takes a
// file: each ends on its own with exit code 0, 1 or 2 and says why in words; none ends with an
// uncaught exception, a signal or a hang. The full-screen programs answer --help and --version
// before any screen is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"

namespace marvolt {
namespace {

struct Program {
    const char* name;
    std::vector<std::string> before, after; // the arguments around the file
};

const Program kPrograms[] = {
    {"marvolt", {}, {}},
    {"bankedit", {}, {}},
    {"fontedit", {}, {}},
    {"paledit", {}, {}},
    {"songinfo", {}, {}},
    {"adlconv", {}, {}},
    {"mvtplay", {}, {}},
    {"mvtplay", {"--info"}, {}},
    {"mvtplay", {"-o"}, {"song.mvt"}},
    {"songtext", {"to-text"}, {"out.txt"}},
    {"songtext", {"to-song"}, {"out.mvt"}},
};

std::string quoted(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) line += " '" + w + "'";
    return line;
}

TEST(EveryProgram, EndsInWordsOnADirectoryAMissingAndAnEmptyFile) {
    for (const Program& p : kPrograms) {
        const std::string program = testing::builtProgram(p.name);
        if (!std::filesystem::exists(program)) continue; // a program still to come
        for (const char* file : {"folder", "missing.mvt", "empty.mvt"}) {
            testing::TempDir dir;
            testing::copyScreenFiles(dir);
            std::filesystem::create_directory(dir.file("folder"));
            dir.write("empty.mvt", "");
            dir.write("song.mvt", "");
            std::vector<std::string> args = p.before;
            args.push_back(file);
            args.insert(args.end(), p.after.begin(), p.after.end());
            const std::string what = p.name + quoted(args);
            // Keys that end each full-screen program (the tracker asks before it goes).
            const auto r = testing::runProgram(dir.path(), program + quoted(args), "\x1by\x1by");
            EXPECT_GE(r.exitCode, 0) << what;
            EXPECT_LE(r.exitCode, 2) << what << " (124: it hung; 128 and more: a signal)\n"
                                     << r.out << r.err;
            EXPECT_EQ((r.out + r.err).find("terminate called"), std::string::npos) << what;
            if (r.exitCode != 0) {
                EXPECT_FALSE((r.out + r.err).empty()) << what << ": no word";
            }
        }
    }
}

struct ScreenProgram {
    const char* name;
    const char* version;
    std::vector<std::string> mentions; // what its --help must name: environment, files
};

const ScreenProgram kScreenPrograms[] = {
    {"marvolt",
     "1.06",
     {"F10", "MARVOLT_DISPLAY", "BLASTER", "SDL_AUDIODRIVER", "MARVOL.GLY", "MARVOL.PAL",
      "MARVOL.INI", "OPL3"}},
    {"bankedit", "0.5", {"MARVOLT_DISPLAY", "FIB", "Tab"}},
    {"fontedit", "0.5", {"MARVOLT_DISPLAY", "marvol.gly", "MARVOL.GLY", "ITF", "?"}},
    {"paledit", "0.5", {"MARVOLT_DISPLAY", "MARVOL.PAL", "Esc"}},
};

// A display that does not exist: a program that set up its screen before reading its
// arguments would refuse it with exit code 2 instead of answering.
std::string withoutAScreen(const std::string& program, const std::string& argument) {
    return "env MARVOLT_DISPLAY=nonesuch " + testing::builtProgram(program) + " " + argument;
}

TEST(EveryProgram, ScreenProgramsAnswerHelpAndVersionAndRefuseUnknownOptions) {
    for (const ScreenProgram& p : kScreenPrograms) {
        testing::TempDir dir;
        const auto help = testing::runProgram(dir.path(), withoutAScreen(p.name, "--help"));
        EXPECT_EQ(help.exitCode, 0) << p.name << help.err;
        EXPECT_EQ(help.out.rfind("Usage: " + std::string(p.name), 0), 0u) << help.out;
        for (const std::string& word : p.mentions)
            EXPECT_NE(help.out.find(word), std::string::npos) << p.name << " --help: " << word;
        EXPECT_EQ(help.err, "") << p.name;

        const auto version =
            testing::runProgram(dir.path(), withoutAScreen(p.name, "OPL3 --version"));
        EXPECT_EQ(version.exitCode, 0) << p.name << version.err;
        EXPECT_EQ(version.out, p.name + std::string(" (Marvolt) ") + p.version + "\n");

        const auto bogus = testing::runProgram(dir.path(), withoutAScreen(p.name, "--bogus"));
        EXPECT_EQ(bogus.exitCode, 2) << p.name;
        EXPECT_EQ(bogus.out, "") << p.name;
        EXPECT_EQ(bogus.err, p.name + std::string(": unknown option '--bogus' (try '") + p.name +
                                 " --help')\n");
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << p.name << " left a file behind";
    }
}

// The arguments the programs had before the options still start them as they did.
TEST(EveryProgram, TheirOwnArgumentsStillStartThem) {
    testing::TempDir dir;
    testing::copyScreenFiles(dir);
    const auto tracker =
        testing::runProgram(dir.path(), testing::builtProgram("marvolt") + " OPL3", "\x1by");
    EXPECT_EQ(tracker.exitCode, 0) << tracker.err;
    EXPECT_EQ(tracker.out.rfind("Marvolt v1.06 says : ", 0), 0u) << tracker.out;

    const auto fontHelp = testing::runProgram(dir.path(), testing::builtProgram("fontedit") + " ?");
    EXPECT_EQ(fontHelp.exitCode, 0);
    EXPECT_EQ(fontHelp.out.rfind("Marvolt font editor version 0.5", 0), 0u) << fontHelp.out;
    EXPECT_EQ(std::count(fontHelp.out.begin(), fontHelp.out.end(), '\n'), 5);
}

} // namespace
} // namespace marvolt
