// WAV export: every header field and the data length, the resampled form at another rate, and
// the refusal of a path in a missing directory.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/export/resampler.h"
#include "platform/export/wav_writer.h"
#include "tests/platform/export_test_files.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {
namespace {

// A 441 Hz tone at the chip's rate, left and right apart so that a swap would show.
std::vector<int16_t> tone(size_t frames) {
    std::vector<int16_t> s(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        s[2 * i] = static_cast<int16_t>(
            8000 * std::sin(2 * M_PI * 441.0 * static_cast<double>(i) / 49716));
        s[2 * i + 1] = static_cast<int16_t>(-1000);
    }
    return s;
}

struct WavHeader {
    std::string riff, wave, fmt, data;
    uint32_t riffSize = 0, fmtSize = 0, rate = 0, byteRate = 0, dataSize = 0;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
};

WavHeader parseWav(const std::vector<uint8_t>& b) {
    return {tagAt(b, 0, 4), tagAt(b, 8, 4), tagAt(b, 12, 4), tagAt(b, 36, 4), u32At(b, 4),
            u32At(b, 16),   u32At(b, 24),   u32At(b, 28),    u32At(b, 40),    u16At(b, 20),
            u16At(b, 22),   u16At(b, 32),   u16At(b, 34)};
}

TEST(WavExport, HeaderFieldsAndDataAtTheChipsRate) {
    TempDir dir;
    std::string error;
    auto wav = pc::WavWriter::create(dir.file("out.wav"), 49716, error);
    ASSERT_TRUE(wav) << error;
    const std::vector<int16_t> frames = tone(1000);
    wav->addFrames(std::span(frames).first(600));
    wav->addFrames(std::span(frames).subspan(600));
    ASSERT_TRUE(wav->finish(error)) << error;

    const std::vector<uint8_t> b = fileBytes(dir.file("out.wav"));
    ASSERT_EQ(b.size(), 44u + 4000u);
    const WavHeader h = parseWav(b);
    EXPECT_EQ(h.riff, "RIFF");
    EXPECT_EQ(h.riffSize, b.size() - 8);
    EXPECT_EQ(h.wave, "WAVE");
    EXPECT_EQ(h.fmt, "fmt ");
    EXPECT_EQ(h.fmtSize, 16u);
    EXPECT_EQ(h.format, 1); // PCM
    EXPECT_EQ(h.channels, 2);
    EXPECT_EQ(h.rate, 49716u);
    EXPECT_EQ(h.byteRate, 49716u * 4);
    EXPECT_EQ(h.blockAlign, 4);
    EXPECT_EQ(h.bits, 16);
    EXPECT_EQ(h.data, "data");
    EXPECT_EQ(h.dataSize, 4000u);
    for (size_t i = 0; i < frames.size(); ++i)
        ASSERT_EQ(static_cast<int16_t>(u16At(b, 44 + 2 * i)), frames[i]) << "sample " << i;
}

TEST(WavExport, AnotherRateIsResampledToTheSameDuration) {
    TempDir dir;
    std::string error;
    auto wav = pc::WavWriter::create(dir.file("out.wav"), 44100, error);
    ASSERT_TRUE(wav) << error;
    auto resampled = pc::ResamplingExporter::create(std::move(wav), 49716, 44100, error);
    ASSERT_TRUE(resampled) << error;
    const std::vector<int16_t> frames = tone(49716); // one second
    for (size_t at = 0; at < frames.size(); at += 2 * 994)
        resampled->addFrames(
            std::span(frames).subspan(at, std::min<size_t>(2 * 994, frames.size() - at)));
    ASSERT_TRUE(resampled->finish(error)) << error;

    const std::vector<uint8_t> b = fileBytes(dir.file("out.wav"));
    const WavHeader h = parseWav(b);
    EXPECT_EQ(h.rate, 44100u);
    EXPECT_EQ(h.byteRate, 44100u * 4);
    EXPECT_EQ(h.dataSize, b.size() - 44);
    EXPECT_EQ(h.dataSize / 4, 44100u); // one second in, one second out
    // The 441 Hz tone rises through zero every 100 output frames, to the end: no drift.
    const auto left = [&](size_t frame) { return static_cast<int16_t>(u16At(b, 44 + 4 * frame)); };
    size_t lastRise = 0;
    for (size_t f = 1; f < 44000; ++f)
        if (left(f - 1) < 0 && left(f) >= 0) lastRise = f;
    EXPECT_LE(std::min(lastRise % 100, 100 - lastRise % 100), 1u) << lastRise;
    // The right channel stays the constant it was: no sides exchanged, no gain changed.
    EXPECT_EQ(static_cast<int16_t>(u16At(b, 44 + 4 * 20000 + 2)), -1000);
}

TEST(WavExport, AMissingDirectoryIsRefusedAtOnce) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(pc::WavWriter::create(dir.file("none/out.wav"), 49716, error));
    EXPECT_NE(error.find("none/out.wav"), std::string::npos) << error;
}

} // namespace
} // namespace marvolt::testing
