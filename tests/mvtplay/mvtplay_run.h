// Runs mvtplay in-process with its output captured, in a temporary directory of its own.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "mvtplay/mvtplay_program.h"
#include "tests/mvtplay/tiny_song.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

class MvtplayTest : public ::testing::Test {
  protected:
    RunResult run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const mvtplay::ProgramIo io{out, err};
        RunResult r;
        r.code = mvtplay::runMvtplay(args, io);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // Frames of a rendered WAV, from its data size; the header's sizes must agree with the file.
    uint64_t wavFrames(const std::string& name) {
        const std::string bytes = dir_.read(name);
        if (bytes.size() < 44) return 0;
        const auto u32 = [&](size_t at) {
            uint32_t v = 0;
            for (int i = 3; i >= 0; --i)
                v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
            return v;
        };
        EXPECT_EQ(u32(40), bytes.size() - 44) << name;
        return u32(40) / 4;
    }

    TempDir dir_;
};

} // namespace marvolt::testing
