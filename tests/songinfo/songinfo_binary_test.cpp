// The built songinfo: its exit codes, and the bytes of names on a terminal and through a pipe.
#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_run.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

using testing::builtProgram;

// The name is copied over the start of the field and the rest keeps its blanks. Nothing checks the
// length, so the name must fit the field.
std::string songNamed(const std::string& name) {
    auto song = makeNewSong();
    std::copy(name.begin(), name.end(), song->name.begin());
    const std::vector<uint8_t> bytes = encodeSong(*song);
    return {bytes.begin(), bytes.end()};
}

TEST(SongInfoBinary, ExitCodes) {
    testing::TempDir dir;
    dir.write("GOOD.MVT", songNamed("Good"));
    dir.write("EMPTY.MVT", "");
    std::string badSignature = songNamed("Bad");
    // Byte 60 belongs to the second signature, so the file passes the first check and fails later.
    badSignature[60] = 0;
    dir.write("SIG.MVT", badSignature);
    struct Case {
        std::string args;
        int code;
        const char* lastLine;
    };
    const Case cases[] = {
        {"GOOD.MVT", 0, "No patterns\n"},
        {"NONE.MVT", 1, "No such file\n"},
        {"EMPTY.MVT", 1, "Hardly an .MVT-file\n"},
        {"SIG.MVT", 1, "Second signature fails!\n"},
        {"", 2, "  Usage : SONGINFO filename\n\n"},
        {"GOOD.MVT SIG.MVT", 2, "  Usage : SONGINFO filename\n\n"},
        {"--version", 0, "songinfo (Marvolt) 1.01\n"},
    };
    for (const Case& c : cases) {
        // The arguments are joined into one command line, so an empty string means no parameter
        // and a blank separates two.
        const auto r = testing::runProgram(dir.path(), builtProgram("songinfo") + " " + c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args;
        const std::string last(c.lastLine);
        // A shorter output would make the subtraction below wrap around and substr throw, so the
        // test stops here first.
        ASSERT_GE(r.out.size(), last.size()) << c.args;
        EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last) << c.args;
        // Refusals and usage go to standard output as well, so the error stream stays empty even
        // for codes 1 and 2.
        EXPECT_EQ(r.err, "") << c.args;
    }
}

// A song name and a file name with ESC, an OSC title, a C1 CSI and its UTF-8 form.
TEST(SongInfoBinary, ControlBytesOnATerminalOnly) {
    testing::TempDir dir;
    // The literal is split after \x9b because a hex escape would take the following 1 as another
    // digit.
    const std::string hostile = "\x1b[2J\x1b]0;x\x07\x9b"
                                "1m\xc2\x9b"
                                "1m";
    dir.write(hostile + ".MVT", songNamed(hostile));

    const auto piped =
        testing::runProgram(dir.path(), builtProgram("songinfo") + " '" + hostile + ".MVT'");
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_NE(piped.out.find("\n" + hostile + ".MVT\n"), std::string::npos) << "a pipe keeps bytes";
    EXPECT_NE(piped.out.find("Song : " + hostile), std::string::npos);

    const auto shown =
        testing::runOnTerminal(dir.path(), {builtProgram("songinfo"), hostile + ".MVT"});
    EXPECT_EQ(shown.exitCode, 0);
    // Each control character becomes one question mark, and the two-byte UTF-8 form counts as one,
    // so 17 bytes turn into 16. The printable rest of each sequence stays visible.
    const std::string safe = "?[2J?]0;x??1m?1m";
    // The terminal turns each newline into \r\n, unlike the pipe above.
    EXPECT_NE(shown.shown.find("\r\n" + safe + ".MVT\r\n"), std::string::npos) << shown.shown;
    EXPECT_NE(shown.shown.find("Song : " + safe), std::string::npos) << shown.shown;
    EXPECT_EQ(shown.shown.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(shown.shown.find('\x9b'), std::string::npos);
    EXPECT_EQ(shown.shown.find("\x1b]"), std::string::npos);
    // Code 97 is bright white, used for the track kinds. Only control bytes from the file and its
    // name are replaced, not the sequences the program writes itself.
    EXPECT_NE(shown.shown.find("\x1b[97mNo"), std::string::npos) << "its own colours stay";
}

} // namespace
} // namespace marvolt
