// FLAC export: what libsndfile reads back is exactly what went in, with the rate and the tags.
#include <gtest/gtest.h>
#include <sndfile.h>

#include "platform/export/flac_writer.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {
namespace {

TEST(FlacExport, ReadsBackLosslesslyWithRateAndTags) {
    TempDir dir;
    std::string error;
    auto flac = pc::FlacWriter::create(dir.file("out.flac"), 49716,
                                       {"Tiny tune", "Someone", "test"}, error);
    ASSERT_TRUE(flac) << error;
    std::vector<int16_t> frames(2 * 5000);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<int16_t>((i * 7919) % 20000 - 10000);
    flac->addFrames(frames);
    ASSERT_TRUE(flac->finish(error)) << error;

    SF_INFO info{};
    SNDFILE* in = sf_open(dir.file("out.flac").c_str(), SFM_READ, &info);
    ASSERT_TRUE(in) << sf_strerror(nullptr);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    EXPECT_EQ(info.samplerate, 49716);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.frames, 5000);
    std::vector<int16_t> back(frames.size());
    EXPECT_EQ(sf_readf_short(in, back.data(), 5000), 5000);
    const char* title = sf_get_string(in, SF_STR_TITLE);
    const char* artist = sf_get_string(in, SF_STR_ARTIST);
    EXPECT_STREQ(title ? title : "", "Tiny tune");
    EXPECT_STREQ(artist ? artist : "", "Someone");
    sf_close(in);
    EXPECT_EQ(back, frames);
}

TEST(FlacExport, AMissingDirectoryIsRefusedAtOnce) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(pc::FlacWriter::create(dir.file("none/out.flac"), 49716, {}, error));
    EXPECT_NE(error.find("none/out.flac"), std::string::npos) << error;
}

} // namespace
} // namespace marvolt::testing
