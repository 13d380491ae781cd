// "Retrieve song": the list on the screen and its scrolling, an empty directory, loading with
// the erase question and backup.mvt, files that are no songs or damaged ones, long host names,
// and the screen keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/support/file_size_limit.h"
#include "tests/tracker/screens/pattern_screen_fixture.h"
#include "tracker/screens/song_list.h"
#include "tracker/song/song_encoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

using namespace pc::keys;

// Songs are put on disk through the encoder, then listed and loaded by keys. A marked cell tells
// which song is in memory afterwards: the loaded one or the one that was being edited.
class SongBrowserScreenTest : public testing::PatternScreenTest {
  protected:
    void writeSong(const std::string& name, uint8_t note) {
        auto song = makeNewSong();
        // Track 2, row 5 of Pattern 0 is the mark; the tests look for its note after a load.
        song->pattern(0).at(2, 5) = Cell{note, 3, 10, 2, 0x44};
        const std::vector<uint8_t> bytes = encodeSong(*song);
        dir_.write("SONG/" + name, std::string(bytes.begin(), bytes.end()));
    }
    // Columns count from 1 and the string from 0. A slot shows 12 characters, which may be fewer
    // than the host name has.
    std::string slotName(int col, int row) { return session_.rowText(row).substr(col - 1, 12); }
};

TEST_F(SongBrowserScreenTest, HundredSongsFillTheViewAndScrollByTheCursorsSteps) {
    // Numbers from 1000 to 1099 keep the names equally long, so no two look alike in a slot. The
    // contents are no song, and the files are listed all the same.
    for (int i = 0; i < 100; ++i) dir_.write("SONG/S" + std::to_string(1000 + i) + ".MVT", "x");
    startTracker();
    typeKeys({kCtrlR});
    EXPECT_EQ(app_.screenId, kScreenSongBrowser);
    EXPECT_EQ(text(15).substr(32, 15), " Retrieve song ");
    EXPECT_EQ(session_.rowText(17).substr(1, 13 + songDir().size()), "Directory of " + songDir());
    EXPECT_EQ(session_.rowText(9).substr(0, 24), "[F1]-Order [F2]-Pattern ");
    // 27 rows in 3 columns make 81 slots; a set of 81 shows that no slot repeats another.
    std::set<std::string> shown;
    for (int row = 19; row <= 45; ++row)
        for (int col : {3, 18, 33}) shown.insert(slotName(col, row));
    EXPECT_EQ(shown.size(), 81u);
    EXPECT_EQ(session_.attrAt(3, 19), attr(15, 8)); // the cursor entry
    EXPECT_EQ(session_.attrAt(18, 19), attr(13, 2));
    EXPECT_EQ(session_.charAt(15, 30), 0xC8);
    EXPECT_EQ(session_.charAt(31, 30), 0xB5);
    EXPECT_EQ(session_.attrAt(16, 30), attr(1, 2));

    // Entries run down a column before the next one starts, so row 20 holds entry 2 and row 38
    // entry 20. Both are noted before the scrolling, to be found again at the top of the view.
    const std::string second = slotName(3, 20), twentieth = slotName(3, 38);
    // 80 steps take the cursor from entry 1 to entry 81, the bottom of the third column.
    for (int i = 0; i < 80; ++i) typeKeys({kDown});
    EXPECT_EQ(session_.attrAt(33, 45), attr(15, 8)); // the last entry on view, no scroll yet
    typeKeys({kDown});
    EXPECT_EQ(slotName(3, 19), second); // the view moved by one entry
    EXPECT_EQ(session_.attrAt(33, 45), attr(15, 8));
    // The cursor is on entry 82 and the view starts at 2. 82 + 27 = 109 is past the end, so it
    // moves 100 - 82 = 18; the view then starts at 2 + 18 = 20 and ends with entry 100.
    typeKeys({kRight}); // 27 more would pass entry 100: 18 steps, and the view follows by 18
    EXPECT_EQ(session_.attrAt(33, 45), attr(15, 8));
    EXPECT_EQ(slotName(3, 19), twentieth);
}

TEST_F(SongBrowserScreenTest, AnEmptyDirectoryEndsTheBrowserWithItsReport) {
    startTracker();
    typeKeys({kCtrlR});
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    const std::string report = "No files found (Couldn't load " + songDir() + "*.MVT)";
    EXPECT_EQ(status().substr(2, report.size()), report);
    EXPECT_EQ(session_.attrAt(3, 14), attr(15, 2));
    EXPECT_EQ(text(15).substr(32, 16), " Pattern editor ");

    // An unreadable directory gets another report than one without songs, but both end in the
    // pattern editor.
    app_.config.songDirectory = dir_.file("MARVOL.GLY") + "/"; // a file, not a directory
    typeKeys({kCtrlR});
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    EXPECT_EQ(status().substr(2, 16), "Path not found (");
}

TEST_F(SongBrowserScreenTest, EnterLoadsTheEntryByItsWholeHostName) {
    // The blanks, the second dot and the length make the slot's 12 characters useless as a file
    // name, so the load works only if the entry keeps the whole name.
    const std::string longName = "my song.v2 long name.MVT";
    writeSong(longName, 0x47);
    startTracker();
    typeKeys({kF6}); // a pattern plays
    // Logging starts after F6, so the log holds what the browser and the load send, not the start
    // of the pattern.
    run_.card.setLogging(true);
    typeKeys({kCtrlR});
    EXPECT_EQ(slotName(3, 19), "my song.v2 l");
    typeKeys({kEnter});
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    EXPECT_EQ(pattern().at(2, 5), (Cell{0x47, 3, 10, 2, 0x44}));
    EXPECT_FALSE(app_.replay.isPlaying());
    EXPECT_EQ(status().substr(2, 12), "Song loaded.");
    // The File field takes the name up to its first dot, padded to eight characters.
    EXPECT_EQ(session_.rowText(4).substr(51, 8), "my song ");
    int keyOffs = 0;
    // B0h to B8h are the key-on registers of the nine channels in a bank; the upper bound leaves
    // out BDh, the rhythm register. Value 10h has the key-on bit, 20h, clear. Nine channels in two
    // banks give the 18 expected below.
    for (const pc::OplWrite& w : run_.card.takeLog())
        if ((w.reg & 0xF0) == 0xB0 && w.reg <= 0xB8 && w.value == 0x10) ++keyOffs;
    EXPECT_EQ(keyOffs, 18);
}

TEST_F(SongBrowserScreenTest, UnsavedWorkIsAskedForAndBackedUpFirst) {
    writeSong("NEW.MVT", 0x47);
    startTracker();
    pattern().at(1, 0).note = 0x31;
    app_.song.modified = true;
    // NEW.MVT is the only entry, so Enter picks it without a cursor move. The question comes
    // because the modified flag is set.
    typeKeys({kCtrlR, kEnter});
    EXPECT_EQ(session_.rowText(23).substr(10, 49),
              "Current song will be erased.   Continue ? y/n    ");
    typeText("n");
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    EXPECT_EQ(pattern().at(1, 0).note, 0x31);
    // No is answered before anything is written, so there is no backup yet.
    EXPECT_FALSE(dir_.exists("backup.mvt"));

    typeKeys({kCtrlR, kEnter});
    typeText("y");
    EXPECT_EQ(dir_.read("backup.mvt").substr(0, 4), "MVT!"); // in the current directory
    EXPECT_EQ(pattern().at(1, 0).note, kEmpty);
    EXPECT_EQ(pattern().at(2, 5).note, 0x47);
    EXPECT_EQ(status().substr(2, 12), "Song loaded."); // the load's outcome, not the backup's
}

TEST_F(SongBrowserScreenTest, AFailedBackupKeepsTheSongInMemory) {
    writeSong("NEW.MVT", 0x47);
    startTracker();
    pattern().at(1, 0).note = 0x31;
    app_.song.modified = true;
    {
        // NEW.MVT is on disk before the limit is set, so the backup is the write that fails. The
        // load must then not start, or the only copy of the work would be gone.
        testing::FileSizeLimit fullDisk(100);
        typeKeys({kCtrlR, kEnter});
        typeText("y");
    }
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    EXPECT_EQ(pattern().at(1, 0).note, 0x31);
    EXPECT_TRUE(app_.song.modified);
    EXPECT_EQ(status().substr(2, 26), "Error code 601  backup.mvt");
}

// Yes to the erase question, the backup written, and then the file turns out to be no song or
// cannot be read: the work in memory is still the user's, unsaved, under its old name.
TEST_F(SongBrowserScreenTest, AFailedLoadAfterTheBackupKeepsTheWorkUnsaved) {
    std::string random(100, ' ');
    // A fixed seed gives the same 100 bytes in each run. The unsigned product wraps at 32 bits,
    // and the top byte is taken because the low bits of such a generator repeat after a short
    // cycle.
    uint32_t seed = 12345;
    for (char& c : random) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    auto song = makeNewSong();
    std::vector<uint8_t> bytes = encodeSong(*song);
    const std::string good(bytes.begin(), bytes.end());
    // Each copy differs from a good song in one byte, so its report can only come from the check
    // on that byte: 60 belongs to the signature, 61 is the type.
    std::string noSignature = good, badType = good;
    noSignature[60] = '\xF3';
    badType[61] = 7;
    struct Case {
        const char* name;
        std::string contents; // empty: the file goes away after the list was made
        std::string status;
    };
    const Case cases[] = {
        {"RANDOM.MVT", random, "This is not .MVT-file!"},
        {"SIG.MVT", noSignature, "This is not .MVT-file!"},
        {"TYPE.MVT", badType, "Could't " + songDir() + "TYPE.MVT, unsupported type."},
        {"GONE.MVT", "", "Error opening file (" + songDir() + "GONE.MVT)"},
    };
    startTracker();
    // A name to lose: a failed load must not put its own file's name in the File field.
    app_.editor.songFileName = songFileNameOf("MINE.MVT");
    for (const Case& c : cases) {
        // GONE.MVT needs good contents first so that it gets into the list; it is removed between
        // Ctrl+R and Enter.
        dir_.write("SONG/" + std::string(c.name), c.contents.empty() ? good : c.contents);
        pattern(2).at(3, 4).note = 0x31;
        app_.song.modified = true;
        typeKeys({kCtrlR});
        if (c.contents.empty()) std::filesystem::remove(dir_.file("SONG/" + std::string(c.name)));
        typeKeys({kEnter});
        typeText("y");
        EXPECT_EQ(status().substr(2, c.status.size()), c.status) << c.name;
        EXPECT_EQ(dir_.read("backup.mvt").substr(0, 4), "MVT!") << c.name;
        EXPECT_EQ(pattern(2).at(3, 4).note, 0x31) << c.name;
        EXPECT_TRUE(app_.song.modified) << c.name;
        EXPECT_EQ(session_.rowText(4).substr(51, 8), "MINE    ") << c.name; // the File field
        EXPECT_EQ(app_.screenId, kScreenPatternEditor) << c.name;
        // Without this, the next round could find the old backup and pass without writing one.
        // Removing the song as well leaves one entry in the list, the one Enter is meant to pick.
        std::filesystem::remove(dir_.file("backup.mvt"));
        std::filesystem::remove(dir_.file("SONG/" + std::string(c.name)));
    }
    // A song directory without its closing separator stops the load after the backup too.
    dir_.write("SONG/A.MVT", good);
    typeKeys({kCtrlR});
    // Taken off only after the list was made, so the load is what meets the bad path. Unlike the
    // failures above, this one stays in the browser.
    app_.config.songDirectory.pop_back();
    typeKeys({kEnter});
    typeText("y");
    EXPECT_EQ(status().substr(2, 13), "Path is wrong");
    EXPECT_EQ(app_.screenId, kScreenSongBrowser);
    EXPECT_TRUE(app_.song.modified);
    // Put back before F2 leaves for the pattern editor, where the exit sequence below starts.
    app_.config.songDirectory += '/';
    typeKeys({kF2});

    typeKeys({kEsc});
    typeText("y"); // really exit: the work is still to be saved
    EXPECT_NE(session_.rowText(23).find("This song has not been saved yet! Save it? y/n"),
              std::string::npos);
    EXPECT_NE(session_.rowText(20).find("Save song ???"), std::string::npos);
}

TEST_F(SongBrowserScreenTest, ASongCutShortLoadsAsFarAsItGoes) {
    auto song = makeNewSong();
    song->orderList[0] = 0;
    song->pattern(0).at(2, 5) = Cell{0x47, 3, 10, 2, 0x44};
    // A cell in Pattern 1 gives the cut something to fall into, while Pattern 0 before it stays
    // whole.
    song->pattern(1).at(1, 1) = Cell{0x48, 3, 10, 2, 0x44};
    const std::vector<uint8_t> bytes = encodeSong(*song);
    dir_.write("SONG/CUT.MVT", std::string(bytes.begin(), bytes.end() - 10)); // inside pattern 1
    startTracker();
    // This note must vanish: a song cut short still replaces the one in memory, whereas a file
    // that is no song leaves it alone.
    pattern(3).at(1, 0).note = 0x31;
    // The modified flag is not set, so Enter loads at once without the erase question.
    typeKeys({kCtrlR, kEnter});
    EXPECT_EQ(app_.screenId, kScreenPatternEditor);
    EXPECT_EQ(text(15).substr(32, 16), " Pattern editor ");
    // The load counts as done, with the File field renamed, yet the status line tells where the
    // data ended.
    const std::string report = "Error code 513  CUT.MVT: pattern 1 runs past the end of the file";
    EXPECT_EQ(status().substr(2, report.size()), report);
    EXPECT_EQ(pattern(3).at(1, 0).note, kEmpty);
    EXPECT_EQ(pattern(0).at(2, 5).note, 0x47);
    EXPECT_EQ(session_.rowText(4).substr(51, 8), "CUT     ");
}

TEST_F(SongBrowserScreenTest, ScreenKeysLeaveAndUnknownKeysDoNothing) {
    writeSong("A.MVT", 0x47);
    startTracker();
    typeKeys({kCtrlR});
    // With one entry, Up and Left have nowhere to go, so the cursor must still be on the first
    // slot.
    typeKeys({kF10, kUp, kLeft, TrackerRun::key('q')}); // F10 and others
    EXPECT_EQ(app_.screenId, kScreenSongBrowser);
    EXPECT_EQ(session_.attrAt(3, 19), attr(15, 8));
    typeKeys({kF1});
    EXPECT_EQ(app_.screenId, kScreenOrderList);
}

} // namespace
} // namespace marvolt
