// What a render writes: the sides of the sound, the fade, the register stream of .dro and .vgm
// with the output bits exchanged, the refusals that leave no file behind, and the demo song.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>

#include "platform/export/dro_writer.h"
#include "tests/mvtplay/mvtplay_run.h"
#include "tests/platform/export_test_files.h"

namespace marvolt::testing {
namespace {

constexpr uint64_t kTicks = 64 * 3; // TinySong(3, {0})

struct Sides {
    uint64_t leftEnergy = 0, rightEnergy = 0;
};

Sides sidesOf(const std::vector<uint8_t>& wav) {
    Sides s;
    for (size_t at = 44; at + 3 < wav.size(); at += 4) {
        s.leftEnergy += static_cast<uint64_t>(std::abs(static_cast<int16_t>(u16At(wav, at))));
        s.rightEnergy += static_cast<uint64_t>(std::abs(static_cast<int16_t>(u16At(wav, at + 2))));
    }
    return s;
}

struct SideCase {
    const char* what;
    std::vector<std::string> options;
    bool stereo;
    bool left, right;
};

// Track 1 sits at stereo position 0: output B, which the card sends to the left.
TEST_F(MvtplayTest, TheStereoPositionDecidesTheSide) {
    const SideCase cases[] = {
        {"position 0", {}, true, true, false},
        {"flipped", {"--flip-stereo"}, true, false, true},
        {"a mono song", {}, false, true, true},
        {"an OPL2 card", {"--opl2"}, true, true, true},
    };
    for (const SideCase& c : cases) {
        TinySong song(3, {0});
        song.song().settings.stereo = c.stereo;
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-o", dir_.file("out.wav"), song.save(dir_, "song.mvt")});
        ASSERT_EQ(run(args).code, 0) << c.what;
        const Sides s = sidesOf(fileBytes(dir_.file("out.wav")));
        EXPECT_EQ(s.leftEnergy > 0, c.left) << c.what;
        EXPECT_EQ(s.rightEnergy > 0, c.right) << c.what;
    }
}

TEST_F(MvtplayTest, AFadeChangesOnlyTheLastSeconds) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    ASSERT_EQ(run({"-o", dir_.file("plain.wav"), song}).code, 0);
    ASSERT_EQ(run({"--fade=1", "-o", dir_.file("faded.wav"), song}).code, 0);
    const std::vector<uint8_t> plain = fileBytes(dir_.file("plain.wav"));
    const std::vector<uint8_t> faded = fileBytes(dir_.file("faded.wav"));
    ASSERT_EQ(plain.size(), faded.size());
    const size_t fadeStart = 44 + 4 * (samplesForTicks(kTicks) - 49716);
    EXPECT_TRUE(
        std::equal(plain.begin(), plain.begin() + static_cast<long>(fadeStart), faded.begin()));
    const Sides before = sidesOf(plain), after = sidesOf(faded);
    EXPECT_LT(after.leftEnergy, before.leftEnergy);
    const auto last = static_cast<int16_t>(u16At(faded, faded.size() - 4));
    EXPECT_LE(std::abs(last), 1);
}

TEST_F(MvtplayTest, FlacHoldsTheWholeSong) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    ASSERT_EQ(run({"-o", dir_.file("out.flac"), song}).code, 0);
    SF_INFO info{};
    SNDFILE* in = sf_open(dir_.file("out.flac").c_str(), SFM_READ, &info);
    ASSERT_TRUE(in);
    sf_close(in);
    EXPECT_EQ(info.samplerate, 49716);
    EXPECT_EQ(static_cast<uint64_t>(info.frames), samplesForTicks(kTicks));
}

// Track 1 plays on channel 4: register C3h, feedback and connection 06h from instrument 1.
TEST_F(MvtplayTest, DroCarriesTheStreamWithOutputsExchanged) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    ASSERT_EQ(run({"-o", dir_.file("out.dro"), song}).code, 0);
    const DroFile d = parseDro(fileBytes(dir_.file("out.dro")));
    EXPECT_EQ(d.hardware, pc::DroWriter::kHardwareOpl3);
    EXPECT_EQ(d.lengthMs, samplesForTicks(kTicks) * 1000 / 49716);
    EXPECT_EQ(d.delayMs, d.lengthMs);
    const auto has = [&](const TimedReg& r) {
        return std::find(d.writes.begin(), d.writes.end(), r) != d.writes.end();
    };
    EXPECT_TRUE(has({0, 0xC3, 0x16, 0})) << "output B on our card is output A for other players";
    EXPECT_TRUE(has({1, 0x05, 0x01, 0})) << "OPL3 mode";
    EXPECT_TRUE(has({0, 0xB3, 0x31, 0})) << "C-4 (F-number 159h) keyed on at the first tick";
}

TEST_F(MvtplayTest, DroOfAnOpl2CardHasNoSecondBank) {
    const std::string song = TinySong(3, {0}).save(dir_, "song.mvt");
    ASSERT_EQ(run({"--opl2", "-o", dir_.file("out.dro"), song}).code, 0);
    const DroFile d = parseDro(fileBytes(dir_.file("out.dro")));
    EXPECT_EQ(d.hardware, pc::DroWriter::kHardwareOpl2);
    EXPECT_TRUE(std::none_of(d.writes.begin(), d.writes.end(),
                             [](const TimedReg& r) { return r.bank == 1; }));
}

TEST_F(MvtplayTest, VgmCarriesTheStreamAndTheLength) {
    TinySong tiny(3, {0});
    tiny.song().name[0] = 'T', tiny.song().name[1] = 'u', tiny.song().name[2] = 'n',
    tiny.song().name[3] = 'e';
    ASSERT_EQ(run({"--flip-stereo", "-o", dir_.file("out.vgm"), tiny.save(dir_, "song.mvt")}).code,
              0);
    const VgmFile v = parseVgm(fileBytes(dir_.file("out.vgm")));
    EXPECT_EQ(v.ymf262Clock, 14318180u);
    EXPECT_EQ(v.totalSamples, samplesForTicks(kTicks) * 44100 / 49716);
    EXPECT_EQ(v.waited, v.totalSamples);
    EXPECT_EQ(v.gd3Title, "Tune");
    EXPECT_NE(std::find(v.writes.begin(), v.writes.end(), TimedReg{0, 0xC3, 0x26, 0}),
              v.writes.end())
        << "flipped: output A on our card, output B for other players";
}

struct RefusalCase {
    const char* what;
    std::function<std::vector<std::string>(TempDir&)> args;
    int code;
    const char* message;
};

TEST_F(MvtplayTest, RefusalsSayWhyAndLeaveNoFile) {
    const RefusalCase cases[] = {
        {"an empty order list",
         [](TempDir& d) {
             return std::vector<std::string>{"-o", d.file("out.wav"),
                                             TinySong(3, {}).save(d, "s.mvt")};
         },
         1, "s.mvt: nothing to play"},
        {"only empty entries",
         [](TempDir& d) {
             return std::vector<std::string>{"-o", d.file("out.wav"),
                                             TinySong(3, {kEmpty, 70}).save(d, "s.mvt")};
         },
         1, "nothing to play"},
        {"an output in a missing directory",
         [](TempDir& d) {
             return std::vector<std::string>{"-o", d.file("none/out.wav"),
                                             TinySong(3, {0}).save(d, "s.mvt")};
         },
         1, "none/out.wav: No such file or directory"},
        {"a file that is no song",
         [](TempDir& d) {
             d.write("s.mvt", "RIFF and more");
             return std::vector<std::string>{"-o", d.file("out.wav"), d.file("s.mvt")};
         },
         1, "s.mvt: not a Marvolt song file"},
        {"a song file cut short in its header",
         [](TempDir& d) {
             d.write("s.mvt", "MVT! and nothing more");
             return std::vector<std::string>{"-o", d.file("out.wav"), d.file("s.mvt")};
         },
         1, "s.mvt: the file ends before the song name"},
        {"a missing song",
         [](TempDir& d) {
             return std::vector<std::string>{"-o", d.file("out.wav"), d.file("gone.mvt")};
         },
         1, "gone.mvt: No such file or directory"},
        {"a directory as the song",
         [](TempDir& d) {
             return std::vector<std::string>{"-o", d.file("out.wav"), d.path()};
         },
         1, "Is a directory"},
        {"an unknown output format",
         [](TempDir& d) {
             return std::vector<std::string>{"-o", d.file("out.ogg"), "s.mvt"};
         },
         2, "out.ogg: unknown output format"},
    };
    for (const RefusalCase& c : cases) {
        const RunResult r = run(c.args(dir_));
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1)
            << c.what << ": one line: " << r.err;
        EXPECT_FALSE(dir_.exists("out.wav")) << c.what;
    }
}

TEST_F(MvtplayTest, InfoGoesOnPastABadFileAndFailsAtTheEnd) {
    const std::string good = TinySong(3, {0}).save(dir_, "good.mvt");
    const RunResult r = run({"--info", dir_.file("gone.mvt"), good});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("gone.mvt"), std::string::npos);
    EXPECT_EQ(r.out, good + ": 0:03.84 (192 ticks), returns to order 0\n");
}

TEST_F(MvtplayTest, HelpAndVersionGoToStandardOutput) {
    const RunResult help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: mvtplay"), std::string::npos);
    EXPECT_EQ(help.err, "");
    const RunResult version = run({"--version", "ignored.mvt"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("mvtplay (Marvolt) ", 0), 0u);
}

// The demo song the build puts into the work directory: measured, and exported as a register
// stream whose length is the measured one.
TEST_F(MvtplayTest, TheDemoSongMeasuresAndExports) {
    const std::string demo = std::string(MARVOLT_BUILD_DIR) + "/work/SONG/DEMO.MVT";
    if (!std::filesystem::exists(demo)) GTEST_SKIP() << "no " << demo;
    const RunResult info = run({"--info", demo});
    ASSERT_EQ(info.code, 0) << info.err;
    const size_t open = info.out.find(" ("), ticksEnd = info.out.find(" ticks)");
    ASSERT_NE(ticksEnd, std::string::npos) << info.out;
    const uint64_t ticks = std::stoull(info.out.substr(open + 2, ticksEnd - open - 2));
    EXPECT_GT(ticks, 60u * 50) << "about one to two minutes";
    EXPECT_LT(ticks, 180u * 50);

    ASSERT_EQ(run({"-o", dir_.file("demo.dro"), demo}).code, 0);
    const DroFile d = parseDro(fileBytes(dir_.file("demo.dro")));
    EXPECT_EQ(d.lengthMs, samplesForTicks(ticks) * 1000 / 49716);
    EXPECT_EQ(d.delayMs, d.lengthMs);
    EXPECT_EQ(d.dataBytes, d.pairs * 2u);
}

} // namespace
} // namespace marvolt::testing
