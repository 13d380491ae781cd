// The songtext command: both directions, its refusals with their exit codes, and inputs that
// are not song-sized regular files.
#include "tracker/song/song_text_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "tests/support/temp_dir.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

class SongTextToolTest : public ::testing::Test {
  protected:
    // Both streams are emptied first, so out_ and err_ hold the output of the latest run only.
    // args leaves out the program name; the last parameter says whether messages go to a terminal.
    int run(const std::vector<std::string>& args, bool errIsTerminal = false) {
        out_.str("");
        err_.str("");
        return runSongTextTool(args, {out_, err_, errIsTerminal});
    }
    // Builds the same bytes on each call, so tests can call it again to check that a file on disk
    // is unchanged. Pattern 2 is the last one used, which makes the file hold three pattern
    // pointers.
    std::string songFile() {
        auto song = makeNewSong();
        song->name[0] = 'S';
        song->pattern(2).at(3, 4) = Cell{0x41, 1, 0, 1, 6};
        const std::vector<uint8_t> bytes = encodeSong(*song);
        return {bytes.begin(), bytes.end()};
    }

    testing::TempDir dir_;
    std::ostringstream out_, err_;
};

TEST_F(SongTextToolTest, SongToTextAndBack) {
    dir_.write("IN.MVT", songFile());
    ASSERT_EQ(run({"to-text", dir_.file("IN.MVT"), dir_.file("SONG.TXT")}), 0) << err_.str();
    const std::string text = dir_.read("SONG.TXT");
    EXPECT_NE(text.find("name \"S\"\n"), std::string::npos);
    EXPECT_NE(text.find("pattern 02\n"), std::string::npos);
    // Track 3 is the last one used, so the row has three columns, with the empty cells before it
    // written out.
    EXPECT_NE(text.find("  04 | ... .. .. ... | ... .. .. ... | C-4 01 63 A06\n"),
              std::string::npos);
    // "--" ends the options; the command word and the names follow it.
    ASSERT_EQ(run({"--", "to-song", dir_.file("SONG.TXT"), dir_.file("OUT.MVT")}), 0) << err_.str();
    EXPECT_EQ(dir_.read("OUT.MVT"), songFile());
}

TEST_F(SongTextToolTest, Refusals) {
    std::string damaged = songFile();
    // The three pointers take 102 to 113, so a cut at 110 falls inside their table.
    damaged.resize(110);
    dir_.write("CUT.MVT", damaged);
    dir_.write("BAD.TXT", "marvolt-song 1\nspeed fast\n");
    dir_.write("OUT.TXT", "kept");
    dir_.write("GOOD.TXT", "marvolt-song 1\n");
    dir_.write("SONG.MVT", songFile());
    // The link's target is relative to the link's own directory, so it names the song written
    // above.
    std::filesystem::create_symlink("SONG.MVT", dir_.file("LINK.MVT"));
    // Nothing ever writes to this FIFO. A plain blocking open for reading would hang the test, so
    // the tool has to refuse it without waiting.
    ASSERT_EQ(::mkfifo(dir_.file("FIFO").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_.file("SUB"));
    { std::ofstream huge(dir_.file("HUGE.MVT"), std::ios::binary); }
    // One byte over the limit of 16 MiB.
    std::filesystem::resize_file(dir_.file("HUGE.MVT"), (16u << 20) + 1); // sparse
    const std::string usage =
        "songtext: usage: songtext to-text IN.MVT OUT.txt | songtext to-song IN.txt OUT.MVT\n";
    const std::string d = dir_.path() + "/";
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Code 2 is for a wrong command line, 1 for trouble with a file or its contents. OUT.TXT
    // exists beforehand, so a refusal that had already opened it for writing would show as lost
    // text.
    const Case cases[] = {
        {{}, 2, usage},
        {{"to-midi", "A", "B"}, 2, usage},
        {{"to-text", d + "NONE.MVT", d + "OUT.TXT"},
         1,
         "songtext: " + d + "NONE.MVT: No such file or directory\n"},
        {{"to-text", d + "CUT.MVT", d + "OUT.TXT"},
         1,
         "songtext: " + d + "CUT.MVT: the file ends before the pattern pointers\n"},
        {{"to-song", d + "BAD.TXT", d + "OUT.TXT"},
         1,
         "songtext: " + d + "BAD.TXT:2: the speed must be 0 to 255, not \"fast\"\n"},
        {{"to-text", d + "SUB", d + "OUT.TXT"}, 1, "songtext: " + d + "SUB: Is a directory\n"},
        {{"to-text", "/dev/zero", d + "OUT.TXT"},
         1,
         "songtext: /dev/zero: not a regular file (a device)\n"},
        {{"to-text", d + "FIFO", d + "OUT.TXT"},
         1,
         "songtext: " + d + "FIFO: not a regular file (a FIFO)\n"},
        {{"to-text", d + "HUGE.MVT", d + "OUT.TXT"},
         1,
         "songtext: " + d + "HUGE.MVT: larger than 16 MiB\n"},
        {{"to-song", d + "GOOD.TXT", d + "NODIR/OUT.MVT"},
         1,
         "songtext: " + d + "NODIR/OUT.MVT: No such file or directory\n"},
        {{"to-song", d + "GOOD.TXT", d + "SUB"}, 1, "songtext: " + d + "SUB: Is a directory\n"},
        {{"to-text", d + "OUT.TXT", d + "OUT.TXT"},
         1,
         "songtext: " + d + "OUT.TXT and " + d + "OUT.TXT are the same file\n"},
        {{"to-text", d + "SONG.MVT", d + "LINK.MVT"},
         1,
         "songtext: " + d + "SONG.MVT and " + d + "LINK.MVT are the same file\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << err_.str();
        EXPECT_EQ(err_.str(), c.message);
        EXPECT_EQ(dir_.read("OUT.TXT"), "kept");
        EXPECT_EQ(dir_.read("SONG.MVT"), songFile());
        EXPECT_EQ(out_.str(), "");
    }
    // Nine entries were made above: five written files, the link, the FIFO, the directory and
    // HUGE.MVT. A leftover output or temporary file would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 9)
        << "no file was created";
}

TEST_F(SongTextToolTest, HelpVersionAndNamesOnATerminal) {
    EXPECT_EQ(run({"--help"}), 0);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(out_.str().rfind("Usage: songtext to-text IN.MVT OUT.txt\n", 0), 0u);
    EXPECT_EQ(run({"to-text", "--version"}), 0);
    EXPECT_EQ(out_.str(), "songtext (Marvolt) 1.0\n");
    EXPECT_EQ(err_.str(), "");

    // The name holds ESC, BEL and C2h 9Bh, the UTF-8 form of a single control character. On a
    // terminal each becomes one "?", so the two bytes give one mark, not two. The literal is split
    // because "\x9b" would otherwise take the following 2 as another hex digit.
    const std::string name = dir_.file("\x1b]0;owned\x07\xc2\x9b"
                                       "2J.MVT");
    // The file is never created; the error serves to get its name printed.
    EXPECT_EQ(run({"to-text", name, dir_.file("OUT.TXT")}, true), 1);
    EXPECT_EQ(err_.str(),
              "songtext: " + dir_.path() + "/?]0;owned??2J.MVT: No such file or directory\n");
    EXPECT_EQ(run({"to-text", name, dir_.file("OUT.TXT")}, false), 1);
    EXPECT_NE(err_.str().find(name), std::string::npos) << "a pipe keeps the bytes";
}

} // namespace
} // namespace marvolt
