// Every built program, given a directory, a missing file and an empty file where it takes a
// file: each ends on its own with exit code 0, 1 or 2 and says why in words; none ends with an
// uncaught exception, a signal or a hang.
#include <gtest/gtest.h>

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

} // namespace
} // namespace marvolt
