// The built tracker with a MIDI keyboard through a real MIDI system: a JACK server of the test's
// own, the tracker's "Marvolt" input on it, and a keyboard of the test's that plays a chord with
// the cursor on the note field. Ctrl+W saves it, and the file holds the chord on one row.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/jack_server.h"
#include "tests/support/midi_test_client.h"
#include "tests/support/program_job.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"
#include "tracker/song/song_decoder.h"
#include "tracker/song/song_reset.h"

namespace marvolt {
namespace {

std::unique_ptr<Song> songIn(const std::string& file) {
    const std::string bytes = testing::slurp(file);
    auto song = makeNewSong();
    (void)decodeSong(std::vector<uint8_t>(bytes.begin(), bytes.end()), *song, {});
    return song;
}

TEST(MidiKeyboardThroughJack, ChordIsSavedAcrossTracksOnOneRow) {
    if (!testing::JackServer::installed()) GTEST_SKIP() << testing::JackServer::kNotInstalled;
    const testing::JackServer jack;
    ASSERT_TRUE(jack.ready()) << "jackd did not answer:\n" << jack.log();

    testing::TempDir dir;
    testing::copyScreenFiles(dir);
    std::filesystem::create_directory(dir.file("SONG"));
    testing::JobOptions options = testing::kTerminalJob;
    options.environment.push_back("MARVOLT_MIDI_API=jack");
    testing::ProgramJob tracker(dir.path(), {testing::builtProgram("marvolt")}, options);
    ASSERT_TRUE(tracker.started());
    ASSERT_TRUE(tracker.waitForScreen("Pattern editor")) << tracker.screenText();

    testing::MidiTestClient keyboard;
    ASSERT_TRUE(keyboard.connect("Marvolt")) << keyboard.problem();
    // C-4, E-4 and G-4 held together, the last at full velocity, then let go. The edit mask's
    // volume bit is off: the cells take no volume from the velocities.
    keyboard.noteOn(60, 90);
    keyboard.noteOn(64, 100);
    keyboard.noteOn(67, 127);
    // MIDI and the terminal's keys are separate streams: the save waits until the last note of
    // the chord is shown, and the notes are written in the order they came.
    ASSERT_TRUE(tracker.waitForScreen("G-4")) << tracker.screenText() << jack.log();
    for (int note : {60, 64, 67}) keyboard.noteOff(note);

    tracker.type("\x17"
                 "chord\r");
    tracker.type("\x1b");
    ASSERT_TRUE(tracker.waitForScreen("Really exit to dos?")) << tracker.screenText();
    tracker.type("y");
    EXPECT_EQ(tracker.waitExit(), 0) << tracker.screenText();

    const std::string file = dir.file("SONG/CHORD.MVT");
    ASSERT_TRUE(std::filesystem::exists(file)) << tracker.screenText();
    const std::unique_ptr<Song> song = songIn(file);
    const Pattern& pattern = song->pattern(0);
    EXPECT_EQ(pattern.at(1, 0), (Cell{0x41, 1, kEmpty, 0, 0}));
    EXPECT_EQ(pattern.at(2, 0), (Cell{0x45, 1, kEmpty, 0, 0}));
    EXPECT_EQ(pattern.at(3, 0), (Cell{0x48, 1, kEmpty, 0, 0}));
    int written = 0;
    for (const Cell& c : pattern.cells) written += c.note != kEmpty;
    EXPECT_EQ(written, 3) << "the chord is the only thing written";
}

} // namespace
} // namespace marvolt
