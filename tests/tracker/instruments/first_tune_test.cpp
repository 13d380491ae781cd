// A newcomer's first tune, the way the README tells it: a shipped instrument loaded through the
// instrument editor and its browser, a pattern put on the order list, notes typed on the piano
// rows, the song saved with Ctrl+W and rendered with mvtplay. The render has sound, at the
// pitch of the notes typed.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <sstream>

#include "mvtplay/mvtplay_program.h"
#include "tests/support/sound_measures.h"
#include "tests/tracker/instruments/instrument_screen_fixture.h"
#include "tracker/instruments/instrument_browser_view.h"

namespace marvolt {
namespace {

using namespace pc::keys;

namespace fs = std::filesystem;

class FirstTuneTest : public testing::InstrumentScreenTest {
  protected:
    FirstTuneTest() {
        for (const auto& shipped : fs::directory_iterator(testing::builtWorkFile("INST")))
            fs::copy_file(shipped.path(), instDir() + shipped.path().filename().string());
    }

    // The browser's slot that shows `longName`, or -1.
    int slotShowing(const std::string& longName) {
        for (int slot = 0; slot < 54; ++slot) {
            const InstrumentSlotPlace p = instrumentSlotPlace(slot);
            if (cells(p.col, p.row, static_cast<int>(longName.size())) == longName) return slot;
        }
        return -1;
    }

    struct Wav {
        std::vector<int16_t> frames; // interleaved stereo
        double rate = 0;
    };
    Wav readWav(const std::string& path) {
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        Wav wav;
        if (!file) return wav;
        EXPECT_EQ(info.channels, 2);
        wav.frames.resize(static_cast<size_t>(info.frames) * 2);
        sf_readf_short(file, wav.frames.data(), info.frames);
        sf_close(file);
        wav.rate = info.samplerate;
        return wav;
    }
};

TEST_F(FirstTuneTest, ATuneTypedWithAShippedInstrumentRendersWithSound) {
    openEditor();
    typeKeys({kTab, kEnter}); // the DOS-name column, then the browser
    const int piano = slotShowing("Grand piano");
    ASSERT_GE(piano, 0) << "the shipped piano is not listed";
    for (int i = 0; i < piano; ++i) typeKeys({kDown});
    typeKeys({kEnter});
    ASSERT_EQ(status().substr(2, 18), "Instrument loaded.");
    EXPECT_EQ(std::string(slot(1).dosName.begin(), slot(1).dosName.end()), "PIANO1.INS  ");

    typeKeys({kF1});   // the order list
    typeText("0");     // entry 0 plays pattern 00
    typeKeys({kF2});   // the pattern editor, track 1, row 0
    typeText("qwert"); // C-3 D-3 E-3 F-3 G-3 with instrument 01
    ASSERT_EQ(pattern(0).at(1, 4), (Cell{0x38, 1, kEmpty, 0, 0}));
    typeKeys({kCtrlW});
    typeText("first");
    typeKeys({kEnter});
    ASSERT_TRUE(dir_.exists("SONG/FIRST.MVT")) << status();

    const std::vector<std::string> args = {"-o", dir_.file("first.wav"),
                                           dir_.file("SONG/FIRST.MVT")};
    std::ostringstream out, err;
    ASSERT_EQ(mvtplay::runMvtplay(args, {out, err}), 0) << err.str();
    const Wav wav = readWav(dir_.file("first.wav"));
    ASSERT_GT(wav.rate, 0);
    const std::vector<double> sound = testing::monoMix(wav.frames);
    const std::span<const double> all(sound);
    const size_t rowFrames = static_cast<size_t>(wav.rate * 6 / 50); // speed 6 at 50 Hz
    ASSERT_GT(sound.size(), 12 * rowFrames);
    EXPECT_GT(testing::rms(all.subspan(0, 5 * rowFrames)), 1000);
    // The last note, G-3, rings on through the rows after it.
    const testing::Pitch g3 =
        testing::estimatePitch(all.subspan(4 * rowFrames, 4 * rowFrames), wav.rate);
    EXPECT_NEAR(g3.hz, 196.0, 196.0 * 0.03);
}

} // namespace
} // namespace marvolt
