// MARVOLT_AUDIO_FRAMES: whole numbers of frames from 64 to 4096, the player's default unset, and
// anything else refused with the range.
#include "platform/audio/audio_frames.h"

#include <gtest/gtest.h>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pc {
namespace {

TEST(AudioFrames, TheVariableReads) {
    // An empty frames means that the value is refused.
    struct Case {
        const char* value;
        std::optional<int> frames;
    };
    // An empty value counts as unset. 63 and 4097 lie just outside the limits, and signs, blanks,
    // hex and trailing letters are refused and not read in part.
    const Case cases[] = {
        {nullptr, 512}, {"", 512},    {"64", 64},          {"128", 128},
        {"4096", 4096}, {"63", {}},   {"4097", {}},        {"0", {}},
        {"-128", {}},   {"+128", {}}, {" 128", {}},        {"128 ", {}},
        {"0x80", {}},   {"128k", {}}, {"99999999999", {}}, {"many", {}},
    };
    for (const Case& c : cases) {
        // The unset case has a null pointer, which must not be streamed into a message.
        const char* what = c.value ? c.value : "(unset)";
        std::string error;
        EXPECT_EQ(audioFramesFrom(c.value, 512, error), c.frames) << what;
        if (c.frames) {
            EXPECT_EQ(error, "") << what;
            // Leaving early also keeps the null pointer away from the string built below.
            continue;
        }
        EXPECT_EQ(error, std::string("MARVOLT_AUDIO_FRAMES=") + c.value +
                             " is not a buffer size; use 64 to 4096 frames (unset: 512)");
    }
}

// Each player refuses the value before anything starts, saying its own default.
TEST(AudioFrames, APlayerRefusesAValueOutOfRangeAtStart) {
    const marvolt::testing::TempDir dir;
    struct Case {
        const char* program;
        // Appended straight to the program's path, hence the leading blank in mvtplay's case.
        const char* arguments;
        const char* unset;
    };
    // The song named for mvtplay does not exist. Getting the message about the buffer size alone
    // shows that the variable is checked before the song is looked for.
    for (const Case& c :
         {Case{"marvolt", "", "512"}, Case{"mvtplay", " no-such-song.mvt", "1024"}}) {
        const auto r = marvolt::testing::runProgram(
            dir.path(), "env MARVOLT_AUDIO_FRAMES=32 " + marvolt::testing::builtProgram(c.program) +
                            c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.program;
        EXPECT_EQ(r.out, "") << c.program;
        EXPECT_EQ(r.err, std::string(c.program) +
                             ": MARVOLT_AUDIO_FRAMES=32 is not a buffer size; use 64 to 4096 "
                             "frames (unset: " +
                             c.unset + ")\n");
    }
}

} // namespace
} // namespace pc
