// MARVOLT_AUDIO_FRAMES: whole numbers of frames from 64 to 4096, the player's default unset, and
// anything else refused with the range.
#include "platform/audio/audio_frames.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(AudioFrames, TheVariableReads) {
    struct Case {
        const char* value;
        std::optional<int> frames;
    };
    const Case cases[] = {
        {nullptr, 512}, {"", 512},    {"64", 64},          {"128", 128},
        {"4096", 4096}, {"63", {}},   {"4097", {}},        {"0", {}},
        {"-128", {}},   {"+128", {}}, {" 128", {}},        {"128 ", {}},
        {"0x80", {}},   {"128k", {}}, {"99999999999", {}}, {"many", {}},
    };
    for (const Case& c : cases) {
        const char* what = c.value ? c.value : "(unset)";
        std::string error;
        EXPECT_EQ(audioFramesFrom(c.value, 512, error), c.frames) << what;
        if (c.frames) {
            EXPECT_EQ(error, "") << what;
            continue;
        }
        EXPECT_EQ(error, std::string("MARVOLT_AUDIO_FRAMES=") + c.value +
                             " is not a buffer size; use 64 to 4096 frames (unset: 512)");
    }
}

} // namespace
} // namespace pc
