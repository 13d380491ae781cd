// loadSong and saveSong in the tracker: status messages, chip writes, replay state, the next
// screen, and saves that fail without losing the file that was there.
#include "tracker/shell/song_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/tracker/shell/song_commands_fixture.h"
#include "tests/tracker/song/random_song.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_equality.h"

namespace marvolt {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::Reg;

std::string asString(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

class SongFileOperationsTest : public testing::SongCommandsTest {
  protected:
    std::string path(const std::string& name) { return dir_.file(name); }

    void writeSongFile(const std::string& name, const Song& s) {
        dir_.write(name, asString(encodeSong(s)));
    }

    std::unique_ptr<Song> twoPatternSong() {
        auto s = makeNewSong();
        s->name[0] = 'T';
        s->composer[0] = 'W';
        s->orderList[0] = 1;
        s->lastOrder = 0;
        s->instrument(1).mod20 = 0x31;
        s->pattern(0).at(1, 0) = Cell{0x41, 1, kEmpty, 0, 0};
        for (int t = 1; t <= 10; ++t) s->pattern(1).at(t, 3) = Cell{0x42, 1, 3, 1, 6};
        return s;
    }
};

TEST_F(SongFileOperationsTest, SavedSongLoadsBackWhole) {
    testing::RandomSong random(7);
    for (int i = 0; i < 5; ++i) {
        const auto original = random.next();
        putSong(*original);
        song().modified = true;
        saveSong(app(), path("SONG.MVT"));
        EXPECT_EQ(statusText(14 + path("SONG.MVT").size()), "Song saved as " + path("SONG.MVT"));
        EXPECT_EQ(statusAttr(), 15 + 16 * 1);
        EXPECT_FALSE(song().modified);
        EXPECT_EQ(dir_.read("SONG.MVT"), asString(encodeSong(*original)));

        putSong(*makeNewSong());
        song().modified = true;
        loadSong(app(), path("song.mvt")); // found whatever the case
        EXPECT_EQ(firstDifference(song(), *original), "") << i;
        EXPECT_FALSE(song().modified);
        EXPECT_EQ(statusText(12), "Song loaded.");
        EXPECT_EQ(statusAttr(), 13 + 16 * 1);
    }
}

TEST_F(SongFileOperationsTest, LoadResetsThenWritesTheFilesSettingsToTheChip) {
    auto s = makeNewSong();
    s->settings.opl3 = true;
    s->settings.tremoloDepth = true;
    s->track(1).fourOp = true; // track 1 plays voice 4, the second half of pair 1
    s->track(3).stereoPos = 1;
    writeSongFile("A.MVT", *s);
    song().settings.positionBits = {0x10, 0x30, 0x20};
    state(3).effect = 5;
    state(3).instrument = 7;
    loadSong(app(), path("A.MVT"));
    const std::vector<Reg> expected = {
        {1, 0x04, 0x00}, {0, 0xBD, 0x00},                  // the reset
        {1, 0x05, 0x01}, {0, 0xBD, 0x80}, {1, 0x04, 0x01}, // the file
    };
    EXPECT_EQ(writes(), expected);
    EXPECT_TRUE(song().track(1).fourOp);
    EXPECT_TRUE(song().settings.voiceFourOp[4]);
    EXPECT_EQ(state(3).effect, 0);
    EXPECT_EQ(state(3).instrument, 99);
    EXPECT_EQ(state(3).fbConnection, 1);
    EXPECT_EQ(state(1).outputBits, 0x10); // positionBits are the tracker's, not the file's
    EXPECT_EQ(state(2).outputBits, 0x20);
    EXPECT_EQ(state(3).outputBits, 0x30);
    EXPECT_EQ(replay().speed, 6);
}

// A header that is no song's, or a file that cannot be read, costs nothing: the Song, the
// editor's pattern and file name, the chip and `modified` stay as they were.
TEST_F(SongFileOperationsTest, RefusedFilesLeaveTheSongAndTheChip) {
    const Bytes good = encodeSong(*twoPatternSong());
    struct Case {
        const char* name;
        Bytes file; // empty: no file of that name
        std::string status;
        uint8_t attribute;
    };
    auto with = [&good](size_t at, uint8_t value) {
        Bytes file = good;
        file[at] = value;
        return file;
    };
    const Case cases[] = {
        {"MAGIC.MVT", with(0, 'N'), "This is not .MVT-file!", 13 + 16 * 1},
        {"SIG.MVT", with(60, 0xF3), "This is not .MVT-file!", 13 + 16 * 1},
        {"TYPE.MVT", with(61, 3), "Could't " + path("TYPE.MVT") + ", unsupported type.",
         15 + 16 * 2},
        {"CUT.MVT", Bytes(good.begin(), good.begin() + 50),
         "Error code 600  CUT.MVT ends before the composer", 15 + 16 * 2},
        {"NONE.MVT", {}, "Error opening file (" + path("NONE.MVT") + ")", 15 + 16 * 2},
    };
    auto work = makeNewSong();
    work->name[0] = 'K';
    work->orderList[0] = 2;
    work->instrument(4).mod60 = 0x77;
    work->pattern(4).at(2, 2).note = 0x33;
    for (const Case& c : cases) {
        if (!c.file.empty()) dir_.write(c.name, asString(c.file));
        putSong(*work);
        song().modified = true;
        editor().currentPattern = 4;
        editor().songFileName = {'M', 'I', 'N', 'E', ' ', ' ', ' ', ' '};
        (void)writes();
        EXPECT_FALSE(loadSong(app(), path(c.name))) << c.name;
        EXPECT_EQ(statusText(c.status.size()), c.status);
        EXPECT_EQ(statusAttr(), c.attribute) << c.name;
        EXPECT_EQ(firstDifference(song(), *work), "") << c.name;
        EXPECT_TRUE(song().modified) << c.name;
        EXPECT_EQ(editor().currentPattern, 4) << c.name;
        EXPECT_EQ(editor().songFileName[0], 'M') << c.name;
        EXPECT_TRUE(writes().empty()) << c.name;
    }
    dir_.write("GOOD.MVT", asString(good)); // and a good file afterwards loads as ever
    EXPECT_TRUE(loadSong(app(), path("GOOD.MVT")));
    EXPECT_EQ(statusText(12), "Song loaded.");
    EXPECT_EQ(firstDifference(song(), *twoPatternSong()), "");
}

TEST_F(SongFileOperationsTest, SongWithMessageChoosesTheMessagePage) {
    auto s = makeNewSong();
    s->message[3][0] = 'm';
    writeSongFile("MSG.MVT", *s);
    app().screenId = kScreenPatternEditor;
    loadSong(app(), path("MSG.MVT"));
    EXPECT_EQ(app().screenId, kScreenHelp);
    EXPECT_EQ(editor().helpPage, 4);

    writeSongFile("NOMSG.MVT", *makeNewSong());
    app().screenId = kScreenPatternEditor;
    editor().helpPage = 1;
    loadSong(app(), path("NOMSG.MVT"));
    EXPECT_EQ(app().screenId, kScreenPatternEditor);
    EXPECT_EQ(editor().helpPage, 1);
}

TEST_F(SongFileOperationsTest, DamagedFilesAreReportedAndLeaveTheTracksReady) {
    const Bytes whole = encodeSong(*twoPatternSong());
    struct Case {
        Bytes file;
        std::string status;
    };
    Bytes badPointer = whole;
    ASSERT_EQ(whole.size(), 113u + 50 + 2 * 2 + 67 + 124);
    std::fill(badPointer.begin() + 109, badPointer.begin() + 113, 0xFF); // pattern 1's pointer
    Bytes twoProblems = badPointer;
    twoProblems[77] = 0x03; // track 1 in stereo position 3
    const Case cases[] = {
        {Bytes(whole.begin(), whole.begin() + 105),
         "Error code 600  D.MVT ends before the pattern pointers"},
        {Bytes(whole.begin(), whole.begin() + 62),
         "Error code 600  D.MVT ends before the song flags"},
        {badPointer, "Error code 513  D.MVT: pattern 1 lies outside the file"},
        {twoProblems, "Error code 513  D.MVT: track 1 has stereo position 3 (+1 more)"},
    };
    for (const Case& c : cases) {
        dir_.write("D.MVT", asString(c.file));
        for (int t = 1; t <= kTracks; ++t) song().track(t).enabled = false;
        state(2).effect = 9;
        loadSong(app(), path("D.MVT"));
        EXPECT_EQ(statusText(c.status.size()), c.status);
        EXPECT_EQ(statusAttr(), 15 + 16 * 2);
        EXPECT_TRUE(song().track(18).enabled) << c.status;
        EXPECT_EQ(state(2).effect, 0) << c.status;
    }
}

TEST_F(SongFileOperationsTest, PatternTooLargeForTheHeapEndsTheLoad) {
    writeSongFile("BIG.MVT", *twoPatternSong());
    pc::DosHeap& heap = machine().heap();
    uint32_t block = 0;
    ASSERT_TRUE(heap.allocate(heap.maxAvail() - 80, block)); // 67 bytes fit, pattern 1's do not
    ASSERT_EQ(heap.maxAvail(), 80u);
    loadSong(app(), path("BIG.MVT"));
    EXPECT_EQ(statusText(31), "Not enough conventional memory.");
    EXPECT_EQ(statusAttr(), 15 + 16 * 2);
    EXPECT_EQ(song().pattern(0).at(1, 0).note, 0x41);
    EXPECT_EQ(song().pattern(1).at(1, 3).note, kEmpty);
    EXPECT_EQ(song().instrument(1).mod20, 0x31);
    EXPECT_EQ(heap.maxAvail(), 80u); // nothing kept
}

TEST_F(SongFileOperationsTest, BackupIntoTheCurrentDirectory) {
    putSong(*twoPatternSong());
    saveSong(app(), "backup.mvt");
    EXPECT_EQ(dir_.read("backup.mvt"), asString(encodeSong(*twoPatternSong())));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

TEST_F(SongFileOperationsTest, FailedSavesKeepTheOldFileAndTheModifiedFlag) {
    const std::string old = "the song that was here";
    dir_.write("KEEP.MVT", old);
    std::filesystem::create_directory(dir_.file("ADIR"));
    putSong(*twoPatternSong());
    struct Case {
        std::string target;
        std::string status;
        rlim_t sizeLimit; // 0: none
    };
    const Case cases[] = {
        {path("KEEP.MVT"), "Error code 601  " + path("KEEP.MVT"), 100}, // the disk is full
        {path("NODIR/KEEP.MVT"), "Path not found (" + path("NODIR/KEEP.MVT") + ")", 0},
        {path("ADIR"), "Error code 505  " + path("ADIR"), 0},
    };
    for (const Case& c : cases) {
        song().modified = true;
        {
            std::unique_ptr<testing::FileSizeLimit> limit;
            if (c.sizeLimit) limit = std::make_unique<testing::FileSizeLimit>(c.sizeLimit);
            saveSong(app(), c.target);
        }
        EXPECT_EQ(statusText(c.status.size()), c.status);
        EXPECT_EQ(statusAttr(), 15 + 16 * 2);
        EXPECT_TRUE(song().modified) << c.target;
        EXPECT_EQ(dir_.read("KEEP.MVT"), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2)
            << c.target;
    }
}

TEST_F(SongFileOperationsTest, FileErrorsShowInFifteenOnTwoOnlyWhileTheStatusLineIsEnabled) {
    showFileError(app().status, 18, "X");
    EXPECT_EQ(textAt(3, 14, 18), "No files found (X)");
    EXPECT_EQ(attrAt(3, 14), 15 + 16 * 2);
    EXPECT_EQ(app().status.state().timer, 200);

    app().status.state().enabled = false;
    app().status.state().timer = 3;
    showFileError(app().status, 354, "Y");
    EXPECT_EQ(textAt(3, 14, 18), "No files found (X)");
    EXPECT_EQ(app().status.state().timer, 200);
}

} // namespace
} // namespace marvolt
