// --stems, --mute and --solo in-process on songs made for them: a joined four-operator pair, two
// Tracks on one channel, a Track on the second bank, a mix that clips. The stems add up to the
// mix sample for sample at the chip's rate in both chip modes; --solo and --mute agree with them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/mvtplay/mvtplay_run.h"

namespace marvolt::testing {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kLoudSlot = 2;
constexpr uint8_t kEffectVibrato = 8;
constexpr int kClipRow = 32;
// Low enough that notes keyed a few writes apart are still nearly in phase.
constexpr uint8_t kLowNote = 0x11;

// Tracks 1 and 2 (voices 4 and 1) joined as a four-operator pair, Tracks 3 and 5 both on
// channel 5, Track 4 with vibrato, Track 10 on channel 13 (the second bank), Track 11 on no
// channel; with `loud`, six channels strike one note at full level together and the mix clips.
std::string stemSong(const TempDir& dir, bool loud) {
    TinySong tiny(2, {0}); // Track 1's note at row 0
    Song& song = tiny.song();
    song.settings.stereo = false; // every channel on both speakers, so that they add up there
    song.track(2).fourOp = true;
    song.track(5).channel = 5, song.track(5).voice = voiceForChannel(5);
    song.track(11).channel = kNoChannel;
    Instrument& full = song.instrument(kLoudSlot);
    full.mod20 = full.car20 = 0x21, full.mod40 = full.car40 = 0x00;
    full.mod60 = full.car60 = 0xF0, full.mod80 = full.car80 = 0x0F;
    full.fbConnection = 0x01; // both operators heard
    const auto note = [&](int track, int row, uint8_t slot, uint8_t pitch = kNoteC4) {
        tiny.cell(0, track, row) = Cell{pitch, slot, kEmpty, 0, 0};
    };
    note(2, 4, 1);
    note(3, 8, 1);
    note(5, 16, 1);
    note(4, 12, 1);
    tiny.cell(0, 4, 12).effect = kEffectVibrato, tiny.cell(0, 4, 12).param = 0x46;
    note(10, 20, 1);
    note(11, 24, 1);
    if (loud)
        for (int track : {3, 4, 6, 7, 8, 9}) note(track, kClipRow, kLoudSlot, kLowNote);
    return tiny.save(dir, "song.mvt");
}

class StemsTest : public MvtplayTest {
  protected:
    std::vector<int16_t> samples(const std::string& name) {
        const std::string bytes = dir_.read(name);
        EXPECT_GT(bytes.size(), 44u) << name;
        std::vector<int16_t> s((bytes.size() - std::min<size_t>(bytes.size(), 44)) / 2);
        if (!s.empty()) std::memcpy(s.data(), bytes.data() + 44, 2 * s.size());
        return s;
    }

    bool exists(const std::string& name) const { return fs::exists(dir_.file(name)); }

    // The names of the stems beside take.wav, in order.
    std::vector<std::string> stemFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (const std::string n = e.path().filename().string(); n.starts_with("take-"))
                names.push_back(n);
        std::sort(names.begin(), names.end());
        return names;
    }
};

bool clipped(int sample) {
    return sample >= 32767 || sample <= -32768;
}

struct SumCheck {
    size_t compared = 0, clipped = 0;
    int worst = 0; // the largest difference between the sum and the mix
};

// Each part must have the mix's length.
SumCheck sumAgainst(const std::vector<int16_t>& mix,
                    const std::vector<std::vector<int16_t>>& parts) {
    SumCheck c;
    for (const auto& p : parts) EXPECT_EQ(p.size(), mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        int sum = 0;
        for (const auto& p : parts) sum += i < p.size() ? p[i] : 0;
        if (clipped(mix[i])) {
            ++c.clipped;
            continue;
        }
        ++c.compared;
        c.worst = std::max(c.worst, std::abs(sum - mix[i]));
    }
    return c;
}

TEST_F(StemsTest, AddUpToTheMixInBothChipModes) {
    const std::string song = stemSong(dir_, true);
    for (const bool opl2 : {false, true}) {
        const std::string mode = opl2 ? "OPL2" : "OPL3";
        for (const std::string& n : stemFiles()) fs::remove(dir_.file(n));
        std::vector<std::string> args = {"--stems", "-o", dir_.file("take.wav"), song};
        if (opl2) args.insert(args.begin(), "--opl2");
        const RunResult r = run(args);
        ASSERT_EQ(r.code, 0) << mode << ": " << r.err;
        // A channel of the second bank never sounds on an OPL2 card: Track 10 gets no file there.
        std::vector<std::string> expected = {"take-T01+T02.wav", "take-T03+T05.wav", "take-T04.wav",
                                             "take-T06.wav",     "take-T07.wav",     "take-T08.wav",
                                             "take-T09.wav"};
        if (!opl2) expected.push_back("take-T10.wav");
        EXPECT_EQ(stemFiles(), expected) << mode;
        const std::string silent = opl2 ? "T10, T12" : "T12";
        EXPECT_NE(r.err.find("no stem for " + silent + ", T13"), std::string::npos)
            << mode << ": " << r.err;

        const std::vector<int16_t> mix = samples("take.wav");
        EXPECT_EQ(mix.size(), 2 * samplesForTicks(64 * 2)) << mode;
        std::vector<std::vector<int16_t>> stems;
        for (const std::string& n : expected) {
            stems.push_back(samples(n));
            EXPECT_NE(std::count(stems.back().begin(), stems.back().end(), 0),
                      static_cast<long>(stems.back().size()))
                << n << " sounds";
        }
        const SumCheck sum = sumAgainst(mix, stems);
        EXPECT_GT(sum.clipped, 0u) << mode << ": the loud row clips the mix";
        EXPECT_GT(sum.compared, mix.size() / 2) << mode;
        EXPECT_EQ(sum.worst, 0) << mode << ": exact wherever the mix does not clip";
    }
}

TEST_F(StemsTest, SoloAndMuteAgreeWithTheStems) {
    const std::string song = stemSong(dir_, true);
    ASSERT_EQ(run({"--stems", "-o", dir_.file("take.wav"), song}).code, 0);
    struct Case {
        std::vector<std::string> options;
        const char* note;               // said once on standard error; empty: nothing
        std::vector<std::string> stems; // what the render is, added up
        bool withoutStem;               // the mix minus that stem instead
    };
    const Case cases[] = {
        {{"--solo=3"},
         "Track 3 shares its channels with Track 5: soloing T03+T05",
         {"take-T03+T05.wav"},
         false},
        {{"--solo=3-5", "--mute=4"}, "", {"take-T03+T05.wav"}, false}, // the solo, then the mute
        {{"--mute=1"},
         "Track 1 shares its channels with Track 2: muting T01+T02",
         {"take-T01+T02.wav"},
         true},
        {{"--mute=4,6-9"},
         "",
         {"take-T04.wav", "take-T06.wav", "take-T07.wav", "take-T08.wav", "take-T09.wav"},
         true},
    };
    const std::vector<int16_t> mix = samples("take.wav");
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-o", dir_.file("part.wav"), song});
        const RunResult r = run(args);
        const std::string what = ::testing::PrintToString(c.options);
        ASSERT_EQ(r.code, 0) << what << ": " << r.err;
        EXPECT_EQ(r.err, *c.note ? "mvtplay: " + std::string(c.note) + "\n" : "") << what;
        const std::vector<int16_t> part = samples("part.wav");
        std::vector<std::vector<int16_t>> stems;
        for (const std::string& n : c.stems) stems.push_back(samples(n));
        if (!c.withoutStem && stems.size() == 1) {
            EXPECT_EQ(dir_.read("part.wav"), dir_.read(c.stems[0])) << what << ": byte for byte";
            continue;
        }
        // The mix clips where the muted render may not: compared where neither does.
        stems.push_back(part);
        std::vector<int16_t> shown = mix;
        for (size_t i = 0; i < shown.size() && i < part.size(); ++i)
            if (clipped(part[i])) shown[i] = 32767;
        const SumCheck sum = sumAgainst(shown, stems);
        EXPECT_GT(sum.compared, mix.size() / 2) << what;
        EXPECT_EQ(sum.worst, 0) << what;
    }
}

// With a fade or at another rate each file is rounded on its own: off by one step at most.
TEST_F(StemsTest, WithAFadeOrAnotherRateEachStemIsWithinOneStep) {
    const std::string song = stemSong(dir_, false);
    for (const std::string option : {"--fade=1.5", "--rate=44100"}) {
        for (const std::string& n : stemFiles()) fs::remove(dir_.file(n));
        const RunResult r = run({option, "--stems", "-o", dir_.file("take.wav"), song});
        ASSERT_EQ(r.code, 0) << option << ": " << r.err;
        const std::vector<int16_t> mix = samples("take.wav");
        std::vector<std::vector<int16_t>> stems;
        for (const std::string& n : stemFiles()) stems.push_back(samples(n));
        ASSERT_EQ(stems.size(), 4u) << option;
        const SumCheck sum = sumAgainst(mix, stems);
        EXPECT_EQ(sum.clipped, 0u) << option;
        EXPECT_LE(sum.worst, static_cast<int>(stems.size())) << option;
    }
}

TEST_F(StemsTest, OutputsThatCannotHoldStemsAreUsageErrors) {
    const std::string song = stemSong(dir_, false);
    ASSERT_EQ(::mkfifo(dir_.file("fifo.wav").c_str(), 0600), 0);
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--stems", song}, "--stems wants an output"},
        {{"--stems", "-o", dir_.file("take.dro"), song}, "--stems makes .wav or .flac files only"},
        {{"--stems", "--format=vgm", "-o", dir_.file("take"), song}, "--stems makes .wav or .flac"},
        {{"--stems", "-o", "-", song}, "not -"},
        {{"--stems", "-o", dir_.file("fifo.wav"), song}, "give a regular file"},
        {{"--stems", "--format=wav", "-o", "/dev/stdout", song}, "give a regular file"},
        {{"--serial=/dev/ttyUSB0", "--stems", "-o", dir_.file("take.wav"), song},
         "--serial plays on the board"},
    };
    for (const auto& [args, reason] : cases) {
        const RunResult r = run(args);
        EXPECT_EQ(r.code, 2) << reason;
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 2) << "nothing written";
}

} // namespace
} // namespace marvolt::testing
