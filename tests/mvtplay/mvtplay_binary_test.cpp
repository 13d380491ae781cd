// The built mvtplay as users run it: renders into pipes, FIFOs and redirected standard output,
// a render stopped by a signal or killed outright, Ctrl+C and q in the live player, and what a
// terminal shows (the progress line, names without control bytes).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/mvtplay/tiny_song.h"
#include "tests/platform/export_test_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_run.h"
#include "tests/support/tracker_run.h"

namespace marvolt::testing {
namespace {

namespace fs = std::filesystem;

const std::string kMvtplay = builtProgram("mvtplay");

ProgramResult shell(const TempDir& dir, const std::string& script) {
    return runProgram(dir.path(), "bash -c 'set -o pipefail; " + script + "'");
}

// A song of about one and a half hours: a render of it takes minutes.
std::string longSong(const TempDir& dir) {
    return TinySong(255, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).save(dir, "long.mvt");
}

TEST(MvtplayBinary, StandardOutputAndPipesGetWholeFiles) {
    TempDir dir;
    TinySong(3, {0, 1}).save(dir, "song.mvt");
    for (const char* format : {"wav", "dro", "vgm"}) {
        const std::string f(format);
        ASSERT_EQ(shell(dir, kMvtplay + " -o file." + f + " song.mvt").exitCode, 0) << f;
        const auto piped = shell(dir, kMvtplay + " --format=" + f + " -o - song.mvt | cat > piped");
        ASSERT_EQ(piped.exitCode, 0) << f << ": " << piped.err;
        EXPECT_EQ(dir.read("piped"), dir.read("file." + f)) << f << " through a pipe";
        const auto redirected = shell(dir, kMvtplay + " -o - --format " + f + " song.mvt > out");
        ASSERT_EQ(redirected.exitCode, 0) << f;
        EXPECT_EQ(dir.read("out"), dir.read("file." + f)) << f << " into a redirected output";
        const auto dev =
            shell(dir, kMvtplay + " -o /dev/stdout --format=" + f + " song.mvt | cat > dev");
        ASSERT_EQ(dev.exitCode, 0) << f << ": " << dev.err;
        EXPECT_EQ(dir.read("dev"), dir.read("file." + f)) << f << " through /dev/stdout";
    }
    const auto flac = shell(dir, kMvtplay + " -o - --format=flac song.mvt | cat > piped.flac");
    ASSERT_EQ(flac.exitCode, 0) << flac.err;
    SF_INFO info{};
    SNDFILE* in = sf_open(dir.file("piped.flac").c_str(), SFM_READ, &info);
    ASSERT_TRUE(in) << sf_strerror(nullptr);
    std::vector<int16_t> frames(2 * 4096);
    uint64_t read = 0;
    for (sf_count_t got; (got = sf_readf_short(in, frames.data(), 4096)) > 0;)
        read += static_cast<uint64_t>(got);
    sf_close(in);
    EXPECT_EQ(read, samplesForTicks(2 * 64 * 3)) << "a FLAC stream of unknown length, all there";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 8) << "no stray files";
}

TEST(MvtplayBinary, AFifoIsWrittenWhenSomethingReadsIt) {
    TempDir dir;
    TinySong(3, {0}).save(dir, "song.mvt");
    ASSERT_EQ(::mkfifo(dir.file("take.wav").c_str(), 0600), 0);
    ASSERT_EQ(shell(dir, kMvtplay + " -o file.wav song.mvt").exitCode, 0);
    // The reader starts only once the player says it waits for one (for as long as the patience
    // allows), and the player's end is waited for before its messages are read. The file of
    // its messages may not be there yet when the first look comes (-s).
    const auto r = shell(
        dir, kMvtplay +
                 " -o take.wav song.mvt 2>waited & player=$!; "
                 "for i in $(seq 2400); do grep -qs waiting waited && break; sleep 0.05; done; "
                 "cat take.wav > got.wav; wait $player || exit 9; cat waited >&2");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "mvtplay: take.wav: waiting for a program to read this FIFO\n");
    EXPECT_EQ(dir.read("got.wav"), dir.read("file.wav"));
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("take.wav").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still a FIFO";
}

// Started in the background with its standard error in a file of the directory.
pid_t startRender(const TempDir& dir, const std::string& output, bool stems = false) {
    const std::string err = dir.file("render.err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        if (stems)
            ::execl(kMvtplay.c_str(), kMvtplay.c_str(), "--stems", "-o", output.c_str(), "long.mvt",
                    nullptr);
        else
            ::execl(kMvtplay.c_str(), kMvtplay.c_str(), "-o", output.c_str(), "long.mvt", nullptr);
        ::_exit(127);
    }
    return pid;
}

// True once the render has written a megabyte into the new version of its output. Only files
// in the test's directory count: a descriptor the test itself inherited (a large log file, say)
// shows in the child too until it runs mvtplay.
bool waitForProgress(pid_t pid, const TempDir& dir) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    const std::string inside = fs::canonical(dir.path()).string() + "/";
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
        std::error_code ec;
        for (const auto& fd : fs::directory_iterator(fds, ec)) {
            const std::string target = fs::read_symlink(fd.path(), ec).string();
            if (ec || target.rfind(inside, 0) != 0) continue;
            struct stat st {};
            if (::stat(fd.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                st.st_size > (1 << 20))
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(MvtplayBinary, AStoppedOrKilledRenderLeavesTheOldFile) {
    struct Case {
        int signal;
        int exitCode; // -1: killed
    };
    for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGKILL, -1}}) {
        TempDir dir;
        longSong(dir);
        const std::string old = "RIFF, the old take, byte for byte";
        dir.write("take.wav", old);
        const pid_t pid = startRender(dir, "take.wav");
        ASSERT_TRUE(waitForProgress(pid, dir)) << "signal " << c.signal;
        ::kill(pid, c.signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.exitCode) << c.signal;
        EXPECT_EQ(dir.read("take.wav"), old) << "signal " << c.signal;
        if (c.exitCode > 0) {
            EXPECT_EQ(dir.read("render.err"), "mvtplay: interrupted; take.wav is left as it was\n");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3)
            << "nothing beside the song, the take and the error file";
    }
}

// An interrupt stops every render of the job: the mix and the stems all stay as they were.
TEST(MvtplayBinary, AnInterruptedStemsRenderLeavesEveryOldFile) {
    TempDir dir;
    longSong(dir);
    const std::string old = "RIFF, the old take, byte for byte";
    dir.write("take.wav", old);
    dir.write("take-T01.wav", old + " of Track 1");
    const pid_t pid = startRender(dir, "take.wav", true);
    ASSERT_TRUE(waitForProgress(pid, dir));
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 130);
    EXPECT_EQ(dir.read("take.wav"), old);
    EXPECT_EQ(dir.read("take-T01.wav"), old + " of Track 1");
    EXPECT_EQ(dir.read("render.err"),
              "mvtplay: interrupted; take.wav and its stems are left as they were\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4)
        << "nothing beside the song, the takes and the error file";
}

// The demo song's sounding groups, each a file of the mix's length and rate.
TEST(MvtplayBinary, StemsOfTheDemoSong) {
    TempDir dir;
    fs::copy_file(builtWorkFile("SONG/DEMO.MVT"), dir.file("DEMO.MVT"));
    const auto r = runProgram(dir.path(), kMvtplay + " --seconds=4 --stems -o take.flac DEMO.MVT");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Its first four seconds: most groups have not played yet.
    EXPECT_EQ(r.err, "mvtplay: take.flac: the mix and 4 stems (T03+T04, T05+T06, T14, T16)\n"
                     "mvtplay: no stem for T01+T02, T07, T08, T09, T10+T11, T12, T13, T15, T17, "
                     "T18: no note of theirs sounds\n");
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        if (e.path().extension() != ".flac") continue;
        ++files;
        SF_INFO info{};
        SNDFILE* in = sf_open(e.path().c_str(), SFM_READ, &info);
        ASSERT_TRUE(in) << e.path();
        sf_close(in);
        EXPECT_EQ(info.frames, 4 * 49716) << e.path();
        EXPECT_EQ(info.samplerate, 49716) << e.path();
    }
    EXPECT_EQ(files, 5u);
}

TEST(MvtplayBinary, CtrlCInterruptsAndQQuitsTheLivePlayer) {
    TempDir dir;
    longSong(dir);
    struct Case {
        const char* key;
        int exitCode;
    };
    for (const Case c : {Case{"\x03", 130}, Case{"q", 0}}) {
        TerminalInput input;
        input.keys = c.key;
        input.afterShown = "order 000/015"; // the live line is up: keys are read one by one
        const TerminalResult r = runOnTerminal(dir.path(), {kMvtplay, "long.mvt"}, input);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.shown;
        EXPECT_EQ(r.signal, 0);
    }
}

TEST(MvtplayBinary, ATerminalShowsProgressAndNoControlBytes) {
    TempDir dir;
    const std::string hostile = "\x1b[2J\x1b]0;pwned\x07\xc2\x9b"
                                "1m";
    TinySong(3, {0}).save(dir, hostile + ".mvt");
    const std::string safe = "?[2J?]0;pwned??1m";

    const TerminalResult render =
        runOnTerminal(dir.path(), {kMvtplay, "-o", "take.wav", hostile + ".mvt"});
    EXPECT_EQ(render.exitCode, 0) << render.shown;
    EXPECT_NE(render.shown.find("] 100%  0:03 / 0:03  0:"), std::string::npos) << render.shown;
    EXPECT_NE(render.shown.find(" taken, about 0:00 left"), std::string::npos) << render.shown;
    const auto piped = runProgram(dir.path(), kMvtplay + " -o take.wav '" + hostile + ".mvt'");
    EXPECT_EQ(piped.err, "") << "no progress line without a terminal";

    TerminalInput quit;
    quit.keys = "q";
    quit.afterShown = "order 000/000";
    const TerminalResult live = runOnTerminal(dir.path(), {kMvtplay, hostile + ".mvt"}, quit);
    EXPECT_NE(live.shown.find(safe + ".mvt  order 000/000"), std::string::npos) << live.shown;
    const TerminalResult info = runOnTerminal(dir.path(), {kMvtplay, "--info", hostile + ".mvt"});
    EXPECT_NE(info.shown.find(safe + ".mvt: 0:03.84"), std::string::npos) << info.shown;
    const TerminalResult missing = runOnTerminal(dir.path(), {kMvtplay, hostile + "x.mvt"});
    EXPECT_NE(missing.shown.find("mvtplay: " + safe + "x.mvt: No such file"), std::string::npos)
        << missing.shown;
    for (const TerminalResult* r : {&render, &live, &info, &missing}) {
        EXPECT_EQ(r->shown.find("\x1b[2J"), std::string::npos);
        EXPECT_EQ(r->shown.find("\x1b]0;"), std::string::npos);
        EXPECT_EQ(r->shown.find("\xc2\x9b"), std::string::npos);
    }

    const TerminalResult toTerminal =
        runOnTerminal(dir.path(), {kMvtplay, "-o", "-", hostile + ".mvt"});
    EXPECT_EQ(toTerminal.exitCode, 1);
    EXPECT_NE(toTerminal.shown.find("standard output is a terminal"), std::string::npos);
}

// Without an audio device the live player still plays, silently and in real time, and says so.
TEST(MvtplayBinary, WithoutAnAudioDeviceTheSongPlaysSilently) {
    TempDir dir;
    longSong(dir);
    const auto start = std::chrono::steady_clock::now();
    const auto r = shell(dir, "SDL_AUDIODRIVER=nonexistent " + kMvtplay + " --seconds=1 long.mvt");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("no audio device"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("playing silently"), std::string::npos) << r.err;
    EXPECT_GE(took, std::chrono::milliseconds(900)) << "the second was not played out";
}

} // namespace
} // namespace marvolt::testing
