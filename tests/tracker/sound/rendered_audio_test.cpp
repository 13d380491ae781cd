// End to end through the emulated chip: a one-note song rendered with the sample-exact tick
// clock sounds at the right pitch, at the right moment, on the right side; and the audio thread
// can tick while the foreground starts, stops and previews.
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/sound_clock.h"
#include "tests/tracker/sound/sound_fixture.h"

namespace marvolt {
namespace {

constexpr double kRate = pc::OplCard::kSampleRate;
constexpr double kTickFrames = 23864.0 * kRate / pc::InterruptController::kPitHz; // ~994.3

class RenderedAudioTest : public testing::SoundTest {
  protected:
    RenderedAudioTest() {
        machine_.setClockSource(pc::ClockSource::Audio);
        card_->setLogging(false);
        replay_.initChip(); // OPL3 mode, so the output bits of C0h route the sound
        card_->setLogging(true);
        // A plain sustained sine on the carrier; the modulator is silent.
        Instrument& in = song().instrument(1);
        in.mod20 = 0x21, in.car20 = 0x21, in.mod40 = 0x3F, in.car40 = 0x00;
        in.mod60 = 0xF0, in.car60 = 0xF0, in.mod80 = 0x0F, in.car80 = 0x0F;
        song().orderList[0] = 0;
        replay_.installTimer();
    }

    // Renders `seconds` of audio as interleaved left/right frames.
    std::vector<int16_t> render(double seconds) {
        std::vector<int16_t> frames(2 * static_cast<size_t>(seconds * kRate));
        clock_.render(frames.data(), frames.size() / 2);
        return frames;
    }

    static size_t firstLoudFrame(const std::vector<int16_t>& stereo, size_t side) {
        for (size_t i = side; i < stereo.size(); i += 2)
            if (std::abs(stereo[i]) > 500) return i / 2;
        return stereo.size();
    }

    // Frequency from the first and last rising zero crossings, interpolated between samples.
    static double frequency(const std::vector<int16_t>& stereo, size_t side, size_t from) {
        double first = -1, last = -1;
        int cycles = -1;
        for (size_t i = from + 1; i < stereo.size() / 2; ++i) {
            const double a = stereo[2 * (i - 1) + side], b = stereo[2 * i + side];
            if (a < 0 && b >= 0) {
                const double at = static_cast<double>(i - 1) + a / (a - b);
                if (first < 0) first = at;
                last = at;
                ++cycles;
            }
        }
        return cycles > 0 ? cycles * kRate / (last - first) : 0;
    }

    pc::SoundClock clock_{machine_, *card_};
};

TEST_F(RenderedAudioTest, OneNoteAtItsPitchTimeAndSide) {
    song().pattern(0).at(1, 0) = {0x41, 1, 0, 0, 0}; // C-4 on Track 1, stereo position 0
    replay_.playSong();                              // the first row when the counter of 7 runs out
    const std::vector<int16_t> audio = render(2.0);

    const size_t onset = firstLoudFrame(audio, 0);
    const double rowFrame = 7 * kTickFrames;
    EXPECT_GE(static_cast<double>(onset), rowFrame);
    EXPECT_LE(static_cast<double>(onset), rowFrame + kTickFrames);
    EXPECT_EQ(firstLoudFrame(audio, 1), audio.size()); // position 0 is output B only: the left

    const double expected = 345.0 * kRate / 65536.0; // F-number 345 in block 4: 261.7 Hz
    EXPECT_NEAR(frequency(audio, 0, onset + 2000), expected, expected * 0.005);
}

TEST_F(RenderedAudioTest, RowsAtSpeed6AreSixTicksApart) {
    song().pattern(0).at(1, 0) = {0x41, 1, 0, 0, 0};
    song().pattern(0).at(1, 1) = {0x45, kEmpty, kEmpty, 0, 0};
    replay_.playSong();
    render(0.3);
    std::vector<uint64_t> keyOnSamples;
    for (const pc::OplWrite& w : card_->takeLog())
        if (w.bank == 0 && w.reg == 0xB3 && (w.value & 0x20)) keyOnSamples.push_back(w.sample);
    ASSERT_EQ(keyOnSamples.size(), 2u);
    EXPECT_NEAR(static_cast<double>(keyOnSamples[1] - keyOnSamples[0]), 6 * kTickFrames, 2.0);
}

TEST_F(RenderedAudioTest, AudioThreadTicksWhileTheForegroundPlays) {
    for (int row = 0; row < kRows; row += 2)
        song().pattern(0).at(1, row) = {static_cast<uint8_t>(0x41 + row % 12), 1, 0, 8, 0x44};
    song().settings.initialSpeed = 1;
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<int16_t> buffer(2 * 512);
        while (!done) clock_.render(buffer.data(), 512);
    });
    for (int i = 0; i < 60; ++i) {
        replay_.playSong();
        replay_.previewNote(0x45, 2, 2, 1, cell(0, 1, 0).volume);
        if (i % 3 == 0) replay_.playPattern(0);
        replay_.stopPlay();
        replay_.restartSong();
    }
    done = true;
    audio.join();
    replay_.stopPlay();
    EXPECT_FALSE(replay().playing);
}

} // namespace
} // namespace marvolt
