// An edited instrument goes again to exactly the tracks whose replay state plays it, each on its
// own channel with its own output bits, as the card's register log shows.
#include <gtest/gtest.h>

#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/instruments/instrument_upload.h"

namespace marvolt {
namespace {

using testing::Reg;

class InstrumentUploadTest : public testing::SoundTest {};

TEST_F(InstrumentUploadTest, OnlyTheTracksPlayingTheInstrumentGetIt) {
    Instrument& in = song().instrument(5);
    in.mod20 = 0x21;
    in.car20 = 0x22;
    in.mod40 = 0x13;
    in.car40 = 0x14;
    in.mod60 = 0xF5;
    in.car60 = 0xF6;
    in.mod80 = 0x47;
    in.car80 = 0x48;
    in.modE0 = 0x01;
    in.carE0 = 0x02;
    in.fbConnection = 0x3B; // bits 4 and 5 from a file: not the track's stereo position
    for (int t = 1; t <= kTracks; ++t) state(t).instrument = 4;
    state(3).instrument = 5;
    state(3).outputBits = 0x10;
    state(7).instrument = 5;
    state(7).outputBits = 0x20;
    song().track(3).channel = 5;  // operator offset 09h, channel register offset 4
    song().track(7).channel = 12; // second bank, operator offset 02h, channel register offset 2

    uploadToTracksPlaying(replay_, 5);
    EXPECT_EQ(writes(),
              (std::vector<Reg>{{0, 0x29, 0x21}, {0, 0x2C, 0x22}, {0, 0x49, 0x13}, {0, 0x4C, 0x14},
                                {0, 0x69, 0xF5}, {0, 0x6C, 0xF6}, {0, 0x89, 0x47}, {0, 0x8C, 0x48},
                                {0, 0xE9, 0x01}, {0, 0xEC, 0x02}, {0, 0xC4, 0x1B}, {1, 0x22, 0x21},
                                {1, 0x25, 0x22}, {1, 0x42, 0x13}, {1, 0x45, 0x14}, {1, 0x62, 0xF5},
                                {1, 0x65, 0xF6}, {1, 0x82, 0x47}, {1, 0x85, 0x48}, {1, 0xE2, 0x01},
                                {1, 0xE5, 0x02}, {1, 0xC2, 0x2B}}));

    uploadToTracksPlaying(replay_, 6); // no track plays it
    EXPECT_TRUE(writes().empty());
}

} // namespace
} // namespace marvolt
