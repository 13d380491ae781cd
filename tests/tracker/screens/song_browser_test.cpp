// The song browser's list from a real directory (one heap block per entry, the DOS codes of a
// failed search, 354 when the heap runs out) and its cursor and view rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/dos/heap.h"
#include "tests/platform/dos_scratch_dir.h"
#include "tracker/screens/song_browser_view.h"
#include "tracker/screens/song_list.h"

namespace marvolt {
namespace {

// Checks the browser's two halves apart from the screen: scanning a real directory into a list,
// and the arithmetic of cursor and view. The scan turns each matching file into an entry backed by
// a block of the emulated DOS heap, and returns the list together with a DOS error code. The list
// gives its blocks back when it is cleared or destroyed, so the heap must outlive it. The view
// needs just the number of entries; it counts entries from 1 and slots from 0.
class SongListTest : public pc::testing::ScratchDirTest {
  protected:
    std::string songDir() const { return root_ + "/songs/"; }
    void makeSongs(int count) {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "S%03d.MVT", i);
            makeFile(std::string("songs/") + name, "x");
        }
    }
    // The shown name is a fixed field, so expected strings must carry its trailing blanks:
    // "S001.MVT" becomes 12 characters with four of them.
    std::string shown(const SongListEntry& e) { return {e.shownName.begin(), e.shownName.end()}; }

    pc::DosHeap heap{100000};
};

TEST_F(SongListTest, ListsSongFilesWithOneHeapBlockEach) {
    makeSongs(3);
    // Neither of these two may become an entry: one has another extension, the other is a
    // directory despite its name. They would also show up in the heap count.
    makeFile("songs/readme.txt");
    makeDir("songs/DIR.MVT");
    const size_t freeBefore = heap.memAvail();
    {
        // The inner block ends the life of the scan, so the check after it sees what the list's
        // destructor gave back.
        SongScan scan = scanSongDirectory(dos_, heap, songDir());
        EXPECT_EQ(scan.errorCode, 0);
        ASSERT_EQ(scan.list.size(), 3);
        EXPECT_EQ(shown(scan.list.entry(1)), "S001.MVT    ");
        EXPECT_EQ(shown(scan.list.entry(3)), "S003.MVT    ");
        EXPECT_EQ(heap.memAvail(), freeBefore - 3 * 32); // 21 bytes take two paragraphs
    }
    EXPECT_EQ(heap.memAvail(), freeBefore); // released with the list
}

TEST_F(SongListTest, LongHostNamesShowTwelveCharactersButKeepTheWholeName) {
    makeFile("songs/a very long song name.mvt");
    // The accented letter is two bytes in UTF-8, and the host name must keep both to open the file
    // later. The lower-case extension has to match as well.
    makeFile("songs/caf\xC3\xA9.mvt");
    SongScan scan = scanSongDirectory(dos_, heap, songDir());
    ASSERT_EQ(scan.list.size(), 2);
    EXPECT_EQ(scan.list.entry(1).hostName, "a very long song name.mvt");
    EXPECT_EQ(shown(scan.list.entry(1)), "a very long ");
    EXPECT_EQ(scan.list.entry(2).hostName, "caf\xC3\xA9.mvt");
    EXPECT_EQ(songFileNameOf(scan.list.entry(1).hostName),
              (FixedText<8>{'a', ' ', 'v', 'e', 'r', 'y', ' ', 'l'}));
}

TEST_F(SongListTest, FailedSearchReportsTheDosCode) {
    // The directory must exist and be empty here: code 18 means nothing matched, while code 3
    // means the path itself is no directory.
    makeDir("songs");
    EXPECT_EQ(scanSongDirectory(dos_, heap, songDir()).errorCode, 18); // no files
    EXPECT_EQ(scanSongDirectory(dos_, heap, root_ + "/missing/").errorCode, 3);
    makeFile("plain");
    EXPECT_EQ(scanSongDirectory(dos_, heap, root_ + "/plain/").errorCode, 3);
    EXPECT_TRUE(scanSongDirectory(dos_, heap, songDir()).list.empty());
}

TEST_F(SongListTest, ExhaustedHeapReports354AndKeepsNothingAllocated) {
    makeSongs(10);
    // Room for exactly five entries of 32 bytes, so the sixth allocation fails. The five already
    // listed stay usable beside the error code.
    pc::DosHeap small(5 * 32);
    SongScan scan = scanSongDirectory(dos_, small, songDir());
    EXPECT_EQ(scan.errorCode, 354);
    EXPECT_EQ(scan.list.size(), 5);
    // The list still holds its five blocks, so it has to be emptied before the heap can be whole
    // again.
    scan.list.clear();
    EXPECT_EQ(small.memAvail(), small.budget());
}

TEST(SongFileName, CharactersBeforeTheFirstDotPadded) {
    const auto text = [](const std::string& name) {
        const FixedText<8> f = songFileNameOf(name);
        return std::string(f.begin(), f.end());
    };
    EXPECT_EQ(text("DEMO.MVT"), "DEMO    ");
    EXPECT_EQ(text("ABCDEFGH.MVT"), "ABCDEFGH");
    // The first dot ends the name, not the last one. A name that begins with a dot therefore gives
    // eight blanks.
    EXPECT_EQ(text("my.song.mvt"), "my      ");
    EXPECT_EQ(text(".MVT"), "        ");
}

TEST(SongBrowserView, HundredEntriesScrollByTheCursorsSteps) {
    ColumnListView view = songBrowserView(100);
    EXPECT_EQ(view.cursor(), 1);
    EXPECT_EQ(view.firstShown(), 1);
    EXPECT_EQ(view.lastShown(), 81);
    for (int i = 0; i < 80; ++i) view.down();
    EXPECT_EQ(view.cursor(), 81);
    EXPECT_EQ(view.firstShown(), 1);
    view.down(); // the 81st press leaves the view: it scrolls by one
    EXPECT_EQ(view.cursor(), 82);
    EXPECT_EQ(view.firstShown(), 2);
    // From entry 82, 80 steps reach entry 2, the top of the view, without scrolling. The 81st goes
    // to entry 1 and pulls the view back by one.
    for (int i = 0; i < 81; ++i) view.up();
    EXPECT_EQ(view.cursor(), 1);
    EXPECT_EQ(view.firstShown(), 1);
}

TEST(SongBrowserView, RightAndLeftMoveAColumnAndScrollByIt) {
    ColumnListView view = songBrowserView(100);
    // A step right is one column of 27 entries: 1, 28, 55, all within the first 81.
    view.right();
    view.right();
    EXPECT_EQ(view.cursor(), 55);
    EXPECT_EQ(view.firstShown(), 1);
    view.right(); // 82: out of view, so the view moves the same 27 entries
    EXPECT_EQ(view.cursor(), 82);
    EXPECT_EQ(view.firstShown(), 28);
    view.right(); // stops at the last entry: 18 steps, inside the view
    EXPECT_EQ(view.cursor(), 100);
    EXPECT_EQ(view.firstShown(), 28);
    // Slot 0 shows entry 28, so slot 72 shows 28 + 72 = 100.
    EXPECT_EQ(view.entryInSlot(72), 100);
    EXPECT_EQ(view.entryInSlot(73), std::nullopt); // blank slots after the last entry
    // 100 goes to 73, 46 and then 19.
    view.left();
    view.left();
    view.left(); // 19: before the view, which moves back 27
    EXPECT_EQ(view.cursor(), 19);
    EXPECT_EQ(view.firstShown(), 1);
    // Only 18 entries remain above entry 19, so the step is cut short at entry 1.
    view.left();
    EXPECT_EQ(view.cursor(), 1);
    view.left();
    view.up();
    EXPECT_EQ(view.cursor(), 1);
}

TEST(SongBrowserView, EmptyListHasNoCursorAndKeysDoNothing) {
    ColumnListView view = songBrowserView(0);
    view.down();
    view.right();
    view.left();
    // Entries count from 1, which leaves 0 free to mean that there is no cursor.
    EXPECT_EQ(view.cursor(), 0);
    EXPECT_EQ(view.entryInSlot(0), std::nullopt);
}

TEST(SongBrowserView, SlotsFillColumnByColumn) {
    // The column is 3 + 15 * (slot / 27) and the row 19 + slot % 27. Slot 80 gives 80 / 27 = 2 and
    // 80 % 27 = 26, hence column 33, row 45.
    EXPECT_EQ(browserSlotPlace(0), (BrowserPlace{3, 19}));
    EXPECT_EQ(browserSlotPlace(26), (BrowserPlace{3, 45}));
    EXPECT_EQ(browserSlotPlace(27), (BrowserPlace{18, 19}));
    EXPECT_EQ(browserSlotPlace(80), (BrowserPlace{33, 45}));
}

TEST(SongBrowserView, SongDirectoryMustEndWithASeparator) {
    // File names and the search pattern are put directly after the directory, so without a
    // separator "SONGS" would become "SONGS*.MVT". Both kinds of slash count.
    EXPECT_TRUE(songDirectoryUsable("SONGS/"));
    EXPECT_TRUE(songDirectoryUsable("C:\\SONGS\\"));
    EXPECT_FALSE(songDirectoryUsable("SONGS"));
    EXPECT_FALSE(songDirectoryUsable(""));
}

} // namespace
} // namespace marvolt
