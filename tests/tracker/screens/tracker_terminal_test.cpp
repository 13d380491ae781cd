// The built tracker in a terminal (a pseudo-terminal of 80x50), typed at as a terminal sends
// keys: notes, Ctrl+W with a name, New song, Ctrl+R and Enter, Esc and y.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/program_job.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

Cell cellOf(const std::string& file, int track, int row) {
    const std::string bytes = testing::slurp(file);
    auto song = makeNewSong();
    (void)decodeSong(std::vector<uint8_t>(bytes.begin(), bytes.end()), *song, {});
    return song->pattern(0).at(track, row);
}

TEST(TrackerTerminal, NotesTypedSavedClearedAndLoadedAgain) {
    testing::TempDir dir;
    testing::copyScreenFiles(dir);
    std::filesystem::create_directory(dir.file("SONG"));
    testing::ProgramJob run(dir.path(), {testing::builtProgram("marvolt")}, testing::kTerminalJob);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForScreen("Pattern editor")) << run.screenText();
    // Three notes on Track 1; Right three times and Up twice to the instrument's units digit of
    // row 1, "5"; Ctrl+W and a name; Ctrl+N with three yes; Ctrl+R, Enter, yes to the backup.
    // One burst, longer than the BIOS buffer: the terminal holds what does not fit yet.
    run.type("qwe\x1b[C\x1b[C\x1b[C\x1b[A\x1b[A5\x17tune\r\x0eyyy\x12\ry");
    // Esc alone, then yes: the song was loaded, nothing more is asked. The "y" waits for the
    // question, or an Esc still unread would come with it as Alt+Y.
    run.type("\x1b");
    ASSERT_TRUE(run.waitForScreen("Really exit to dos?")) << run.screenText();
    run.type("y");
    EXPECT_EQ(run.waitExit(), 0) << run.screenText();

    const std::string tune = dir.file("SONG/TUNE.MVT");
    ASSERT_TRUE(std::filesystem::exists(tune));
    EXPECT_EQ(cellOf(tune, 1, 0), (Cell{0x31, 1, kEmpty, 0, 0}));
    EXPECT_EQ(cellOf(tune, 1, 1), (Cell{0x33, 5, kEmpty, 0, 0}));
    EXPECT_EQ(cellOf(tune, 1, 2), (Cell{0x35, 1, kEmpty, 0, 0}));
    EXPECT_TRUE(std::filesystem::exists(dir.file("backup.mvt")));
    EXPECT_EQ(cellOf(dir.file("backup.mvt"), 1, 0), Cell{});
}

} // namespace
} // namespace marvolt
