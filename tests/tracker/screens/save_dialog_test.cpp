// The save dialog in its two forms: Ctrl+W in the pattern editor and the exit sequence's
// "Save song ???", with the name rules, the overwrite question, and saves that fail.
#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"
#include "tests/tracker/screens/pattern_screen_fixture.h"

namespace marvolt {
namespace {

using namespace pc::keys;

class SaveDialogTest : public testing::PatternScreenTest {
  protected:
    void startModified() {
        startTracker();
        pattern().at(1, 2).note = 0x45;
        app_.song.modified = true;
    }
    bool isSongFile(const std::string& name) { return dir_.read(name).rfind("MVT!", 0) == 0; }
    void exitAndAnswer(char answer) {
        typeKeys({kEsc});
        typeText("y"); // really exit
        ASSERT_NE(session_.rowText(23).find("This song has not been saved yet! Save it? y/n"),
                  std::string::npos);
        typeText(std::string(1, answer));
    }
};

TEST_F(SaveDialogTest, CtrlWSavesTheTypedNameIntoTheSongDirectory) {
    startModified();
    typeKeys({kCtrlW});
    EXPECT_NE(session_.rowText(20).find("Save song"), std::string::npos);
    EXPECT_EQ(session_.charAt(57, 20), 0xBF); // the editor's box ends at column 57
    EXPECT_EQ(session_.rowText(22).substr(10, 7 + songDir().size()), "Path : " + songDir());
    EXPECT_EQ(session_.rowText(23).substr(10, 27), "Name of .MVT :         .MVT");
    typeText("ab1-x");
    EXPECT_EQ(session_.rowText(23).substr(25, 8), "AB1X    ");
    typeKeys({kEnter});
    EXPECT_TRUE(isSongFile("SONG/AB1X.MVT"));
    EXPECT_FALSE(app_.song.modified);
    EXPECT_EQ(session_.rowText(4).substr(51, 8), "AB1X    "); // the panel's File
    EXPECT_EQ(status().substr(2, 14 + songDir().size() + 8),
              "Song saved as " + songDir() + "AB1X.MVT");
    EXPECT_EQ(text(20).substr(0, 16), "03#... .. ..  00"); // the pattern area drawn again
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyAfterYes) {
    startModified();
    dir_.write("SONG/OLD.MVT", "keep");
    typeKeys({kCtrlW});
    typeText("old");
    typeKeys({kEnter});
    EXPECT_EQ(session_.rowText(24).substr(10, 44), "File all ready exists, overwrite? y/n       ");
    typeText("n");
    EXPECT_EQ(dir_.read("SONG/OLD.MVT"), "keep");
    EXPECT_TRUE(app_.song.modified);
    typeKeys({kCtrlW});
    typeText("old");
    typeKeys({kEnter});
    typeText("Y");
    EXPECT_TRUE(isSongFile("SONG/OLD.MVT"));
}

TEST_F(SaveDialogTest, EscAndAnEmptyNameSaveNothing) {
    startModified();
    typeKeys({kCtrlW, kEnter}); // an empty name would be the hidden file ".MVT"
    typeKeys({kCtrlW});
    typeText("abc");
    typeKeys({kEsc});
    EXPECT_TRUE(std::filesystem::is_empty(dir_.file("SONG")));
    EXPECT_TRUE(app_.song.modified);
    EXPECT_EQ(app_.screenId, kScreenPatternEditor); // Esc in the field does not leave
}

TEST_F(SaveDialogTest, FailedSavesAreReportedAndKeepTheOldFile) {
    startModified();
    const std::string missing = dir_.path() + "/NOWHERE/";
    app_.config.songDirectory = missing;
    typeKeys({kCtrlW});
    typeText("x");
    typeKeys({kEnter});
    EXPECT_EQ(status().substr(2, 17 + missing.size() + 5), "Path not found (" + missing + "X.MVT)");
    EXPECT_EQ(text(20).substr(0, 3), "03#");

    app_.config.songDirectory = songDir();
    const std::string old(4000, 'k');
    dir_.write("SONG/OLD.MVT", old);
    {
        testing::FileSizeLimit fullDisk(100); // the song does not fit
        typeKeys({kCtrlW});
        typeText("old");
        typeKeys({kEnter});
        typeText("y");
    }
    EXPECT_EQ(dir_.read("SONG/OLD.MVT"), old); // the trial did not empty it, the save kept it
    EXPECT_EQ(status().substr(2, 16), "Error code 601  ");
    EXPECT_TRUE(app_.song.modified);
    EXPECT_EQ(session_.rowText(4).substr(51, 8), "        "); // not named after a failed save
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.file("SONG")), {}), 1);
}

TEST_F(SaveDialogTest, ExitWithAModifiedSongSavesInTheExitForm) {
    startModified();
    exitAndAnswer('a'); // the wait's no-key marker answers nothing
    EXPECT_NE(session_.rowText(23).find("Save it? y/n"), std::string::npos);
    typeKeys({kDown});                        // any other key, extended too, opens the dialog
    EXPECT_EQ(session_.charAt(67, 20), 0xBF); // the exit form's box is wider
    typeText("tune");
    typeKeys({kEnter});
    ASSERT_TRUE(session_.finished());
    EXPECT_EQ(session_.exitCode(), 0);
    EXPECT_TRUE(isSongFile("SONG/TUNE.MVT"));
}

TEST_F(SaveDialogTest, ExitDeclinedOrCancelledSavesNothing) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        testing::TempDir dir;
        testing::copyScreenFiles(dir);
        std::filesystem::create_directory(dir.file("SONG"));
        testing::TrackerSession run(dir);
        run.start();
        run.fresh.app.song.modified = true;
        run.session.press(kEsc);
        run.session.typeText("y");
        if (cancel) {
            run.session.typeText("y");
            run.session.typeText("abc");
            run.session.press(kEsc);
        } else {
            run.session.typeText("N");
        }
        EXPECT_TRUE(run.session.finished());
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("SONG")));
    }
}

TEST_F(SaveDialogTest, ExitAsksAgainAfterNoAtTheOverwriteQuestionAndAfterAFailure) {
    startModified();
    dir_.write("SONG/OLD.MVT", "keep");
    exitAndAnswer('y');
    typeText("old");
    typeKeys({kEnter});
    EXPECT_EQ(session_.rowText(24).substr(10, 42), "File already exists, overwrite? y/n       ");
    typeText("x");
    EXPECT_NE(session_.rowText(23).find("This song has not been saved yet!"), std::string::npos);
    EXPECT_EQ(dir_.read("SONG/OLD.MVT"), "keep");

    app_.config.songDirectory = dir_.path() + "/NOWHERE/";
    typeText("y");
    typeText("new");
    typeKeys({kEnter});
    EXPECT_EQ(session_.rowText(25).substr(10, 18), "Error! Press a key");
    EXPECT_NE(session_.rowText(27).find("Path not found ("), std::string::npos);
    typeText(" ");
    EXPECT_FALSE(session_.finished());
    EXPECT_NE(session_.rowText(23).find("This song has not been saved yet!"), std::string::npos);
    typeText("n");
    EXPECT_TRUE(session_.finished());
}

} // namespace
} // namespace marvolt
