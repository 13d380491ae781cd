// The songtext command: both directions, and its refusals.
#include "tracker/song/song_text_tool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_dir.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

class SongTextToolTest : public ::testing::Test {
  protected:
    int run(const std::vector<std::string>& args) {
        err_.str("");
        return runSongTextTool(args, err_);
    }
    std::string songFile() {
        auto song = makeNewSong();
        song->name[0] = 'S';
        song->pattern(2).at(3, 4) = Cell{0x41, 1, 0, 1, 6};
        const std::vector<uint8_t> bytes = encodeSong(*song);
        return {bytes.begin(), bytes.end()};
    }

    testing::TempDir dir_;
    std::ostringstream err_;
};

TEST_F(SongTextToolTest, SongToTextAndBack) {
    dir_.write("IN.MVT", songFile());
    ASSERT_EQ(run({"to-text", dir_.file("IN.MVT"), dir_.file("SONG.TXT")}), 0) << err_.str();
    const std::string text = dir_.read("SONG.TXT");
    EXPECT_NE(text.find("name \"S\"\n"), std::string::npos);
    EXPECT_NE(text.find("pattern 02\n"), std::string::npos);
    EXPECT_NE(text.find("  04 | ... .. .. ... | ... .. .. ... | C-4 01 63 A06\n"),
              std::string::npos);
    ASSERT_EQ(run({"to-song", dir_.file("SONG.TXT"), dir_.file("OUT.MVT")}), 0) << err_.str();
    EXPECT_EQ(dir_.read("OUT.MVT"), songFile());
}

TEST_F(SongTextToolTest, Refusals) {
    std::string damaged = songFile();
    damaged.resize(110);
    dir_.write("CUT.MVT", damaged);
    dir_.write("BAD.TXT", "marvolt-song 1\nspeed fast\n");
    dir_.write("OUT.TXT", "kept");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{},
         "songtext: usage: songtext to-text IN.MVT OUT.txt | songtext to-song IN.txt OUT.MVT\n"},
        {{"to-midi", "A", "B"},
         "songtext: usage: songtext to-text IN.MVT OUT.txt | songtext to-song IN.txt OUT.MVT\n"},
        {{"to-text", dir_.file("NONE.MVT"), dir_.file("OUT.TXT")},
         "songtext: cannot read " + dir_.file("NONE.MVT") + "\n"},
        {{"to-text", dir_.file("CUT.MVT"), dir_.file("OUT.TXT")},
         "songtext: " + dir_.file("CUT.MVT") + ": the file ends before the pattern pointers\n"},
        {{"to-song", dir_.file("BAD.TXT"), dir_.file("OUT.TXT")},
         "songtext: " + dir_.file("BAD.TXT") + ":2: the speed must be 0 to 255, not \"fast\"\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 1);
        EXPECT_EQ(err_.str(), c.message);
        EXPECT_EQ(dir_.read("OUT.TXT"), "kept");
    }
    dir_.write("GOOD.TXT", "marvolt-song 1\n");
    EXPECT_EQ(run({"to-song", dir_.file("GOOD.TXT"), dir_.file("NODIR/OUT.MVT")}), 1);
    EXPECT_EQ(err_.str(), "songtext: cannot write " + dir_.file("NODIR/OUT.MVT") + "\n");
}

} // namespace
} // namespace marvolt
