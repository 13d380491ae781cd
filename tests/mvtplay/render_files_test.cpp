// What a render does to the files around it: a failure keeps an old output byte for byte in
// every format, links and permissions stay, a directory is never taken for an output; the
// format by name or by --format; options that do not apply are named; a damaged song plays as
// far as it goes; names reach a terminal without their control bytes.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "tests/mvtplay/mvtplay_run.h"
#include "tests/platform/export_test_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/unprivileged_access.h"

namespace marvolt::testing {
namespace {

namespace fs = std::filesystem;

size_t entries(const TempDir& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir.path()), {}));
}

TEST_F(MvtplayTest, AFailedRenderKeepsTheOldFileInEveryFormat) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    UnprivilegedAccess::openToAll(dir_.path());
    enum class Failure { FullDisk, ReadOnlyFile, ReadOnlyDirectory };
    struct Case {
        Failure failure;
        const char* message;
    };
    const Case failures[] = {
        {Failure::FullDisk, "File too large"},
        {Failure::ReadOnlyFile, "Permission denied"},
        {Failure::ReadOnlyDirectory, "Permission denied"},
    };
    for (const char* name : {"take.wav", "take.flac", "take.dro", "take.vgm"}) {
        for (const Case& c : failures) {
            const std::string what = std::string(name) + " " + c.message;
            dir_.write(name, "the old take");
            fs::permissions(dir_.file(name), c.failure == Failure::ReadOnlyFile
                                                 ? fs::perms::owner_read | fs::perms::others_read
                                                 : fs::perms::all);
            if (c.failure == Failure::ReadOnlyDirectory)
                fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::others_read |
                                                 fs::perms::others_exec);
            RunResult r;
            if (c.failure == Failure::FullDisk) {
                // Past the headers for the sound files, inside them for the register streams.
                const FileSizeLimit limit(std::string(name).ends_with("flac") ? 8192 : 100);
                r = run({"-o", dir_.file(name), song});
            } else {
                const UnprivilegedAccess unprivileged;
                r = run({"-o", dir_.file(name), song});
            }
            UnprivilegedAccess::openToAll(dir_.path());
            EXPECT_EQ(r.code, 1) << what;
            EXPECT_EQ(r.err.rfind("mvtplay: " + dir_.file(name) + ": ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
            EXPECT_EQ(dir_.read(name), "the old take") << what;
            EXPECT_EQ(entries(dir_), 2u) << what << ": nothing left beside it";
        }
        fs::remove(dir_.file(name));
    }
}

TEST_F(MvtplayTest, ARenderKeepsLinksAndPermissions) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    fs::create_directory(dir_.file("takes"));
    dir_.write("takes/real.flac", "old");
    fs::permissions(dir_.file("takes/real.flac"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("takes/real.flac", dir_.file("take.flac"));
    ASSERT_EQ(run({"-o", dir_.file("take.flac"), song}).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir_.file("take.flac")));
    EXPECT_EQ(fs::status(dir_.file("takes/real.flac")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    SF_INFO info{};
    SNDFILE* in = sf_open(dir_.file("take.flac").c_str(), SFM_READ, &info);
    ASSERT_TRUE(in);
    sf_close(in);
    EXPECT_EQ(static_cast<uint64_t>(info.frames), samplesForTicks(64 * 3));
}

TEST_F(MvtplayTest, ADirectoryIsNeverAnOutput) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    fs::create_directory(dir_.file("x.flac"));
    fs::create_directory(dir_.file("renders"));
    for (const std::string& out : {dir_.file("x.flac"), dir_.file("renders"), dir_.path() + "/"}) {
        const RunResult r = run({"-o", out, song});
        EXPECT_EQ(r.code, 2) << out;
        EXPECT_NE(r.err.find(out + ": is a directory"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_directory(dir_.file("x.flac")));
    EXPECT_TRUE(fs::is_empty(dir_.file("x.flac")));
}

TEST_F(MvtplayTest, TheFormatByNameOrByOption) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    struct Case {
        std::vector<std::string> options;
        const char* out;
        const char* magic;
    };
    const Case cases[] = {
        {{}, "a.WAV", "RIFF"},
        {{"--format=dro"}, "noext", "DBRAWOPL"},
        {{"--format", "VGM"}, "named.wav", "Vgm "},
        {{"--format=flac"}, "b.raw", "fLaC"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-o", dir_.file(c.out), song});
        const RunResult r = run(args);
        ASSERT_EQ(r.code, 0) << c.out << ": " << r.err;
        EXPECT_EQ(dir_.read(c.out).substr(0, std::string(c.magic).size()), c.magic) << c.out;
    }
    EXPECT_EQ(run({"--format=dro", song}).code, 2);
    EXPECT_NE(run({"--format=ogg", "-o", dir_.file("x"), song}).err.find("--format wants"),
              std::string::npos);
}

TEST_F(MvtplayTest, OptionsThatDoNotApplyAreNamed) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> warnings;
    };
    const std::string rate = "mvtplay: warning: --rate applies only to .wav and .flac output; "
                             "ignored\n";
    const std::string fade = "mvtplay: warning: --fade applies only to .wav and .flac output; "
                             "ignored\n";
    const Case cases[] = {
        {{"--rate=44100", "-o", dir_.file("a.dro"), song}, {rate}},
        {{"--fade=1", "--rate=8000", "-o", dir_.file("a.vgm"), song}, {fade, rate}},
        {{"--rate=44100", "--info", song}, {rate}},
        {{"--rate=44100", "--fade=1", "-o", dir_.file("a.wav"), song}, {}},
        {{"--loops=2", "--opl2", "-o", dir_.file("b.dro"), song}, {}},
        {{"--solo=1", "--mute=2", "-o", dir_.file("c.vgm"), song}, {}},
        {{"--mute=2", "--info", song},
         {"mvtplay: warning: --mute does nothing with --info; ignored\n"}},
        {{"--baud=9600", "-o", dir_.file("d.wav"), song},
         {"mvtplay: warning: --baud applies only to playing (not -o or --info); ignored\n"}},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        std::string expected;
        for (const std::string& w : c.warnings) expected += w;
        EXPECT_EQ(r.err, expected);
    }
}

// Pattern 1's packed bytes cut off by the file's end: the song plays its first entry, and the
// loader's own report is on standard error.
TEST_F(MvtplayTest, ADamagedSongPlaysAsFarAsItGoes) {
    TinySong tiny(3, {0, 1});
    tiny.cell(1, 5, 40) = Cell{kNoteC4, 1, 10, 0, 0};
    std::vector<uint8_t> bytes = tiny.bytes();
    bytes.resize(bytes.size() - 20);
    dir_.write("cut.mvt", std::string(bytes.begin(), bytes.end()));
    const RunResult info = run({"--info", dir_.file("cut.mvt")});
    EXPECT_EQ(info.code, 0);
    EXPECT_EQ(info.err, "mvtplay: Error code 513  cut.mvt: pattern 1 runs past the end of the "
                        "file\n");
    EXPECT_NE(info.out.find("(384 ticks)"), std::string::npos) << info.out;

    const RunResult render = run({"-o", dir_.file("cut.wav"), dir_.file("cut.mvt")});
    EXPECT_EQ(render.code, 0);
    EXPECT_EQ(render.err, info.err);
    EXPECT_EQ(wavFrames("cut.wav"), samplesForTicks(384));

    bytes.resize(90); // not even the track setup
    dir_.write("stub.mvt", std::string(bytes.begin(), bytes.end()));
    const RunResult stub = run({"--info", dir_.file("stub.mvt")});
    EXPECT_EQ(stub.code, 1);
    EXPECT_EQ(stub.err, "mvtplay: Error code 600  stub.mvt ends before the track setup\n"
                        "mvtplay: " +
                            dir_.file("stub.mvt") + ": nothing to play\n");
}

TEST_F(MvtplayTest, NamesReachATerminalWithoutControlBytes) {
    const std::string hostile = "\x1b[2J\x1b]0;pwned\x07\xc2\x9b"
                                "1m";
    const std::string safe = "?[2J?]0;pwned??1m";
    const std::string song = TinySong(3, {0}).save(dir_, hostile + ".mvt");
    std::ostringstream out, err;
    const mvtplay::ProgramIo terminal{out, err, true, true};
    EXPECT_EQ(mvtplay::runMvtplay(std::vector<std::string>{"--info", song}, terminal), 0);
    EXPECT_EQ(out.str().rfind(dir_.path() + "/" + safe + ".mvt: 0:03.84", 0), 0u) << out.str();
    const std::vector<std::string> missing = {"--info", dir_.file(hostile + "-gone.mvt")};
    EXPECT_EQ(mvtplay::runMvtplay(missing, terminal), 1);
    EXPECT_EQ(err.str(),
              "mvtplay: " + dir_.path() + "/" + safe + "-gone.mvt: No such file or directory\n");

    const RunResult piped = run({"--info", song});
    EXPECT_EQ(piped.out.rfind(song + ": ", 0), 0u) << "a pipe keeps the bytes";
}

TEST_F(MvtplayTest, SongsThatAreNoSongSizedFiles) {
    ASSERT_EQ(::mkfifo(dir_.file("fifo.mvt").c_str(), 0600), 0);
    { std::ofstream huge(dir_.file("huge.mvt"), std::ios::binary); }
    fs::resize_file(dir_.file("huge.mvt"), (16u << 20) + 1);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file (a device)"},
        {dir_.file("fifo.mvt"), "fifo.mvt: not a regular file (a FIFO)"},
        {dir_.file("huge.mvt"), "huge.mvt: larger than 16 MiB"},
        {dir_.path(), ": Is a directory"},
    };
    for (const Case& c : cases) {
        const RunResult r = run({"--info", c.path});
        EXPECT_EQ(r.code, 1) << c.path;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace marvolt::testing
