// The live player's keys from terminal bytes, arrow sequences split across reads included.
#include "mvtplay/player_keys.h"

#include <gtest/gtest.h>

namespace marvolt::mvtplay {
namespace {

using K = PlayerKey;

struct KeyCase {
    std::vector<std::string> reads;
    std::vector<PlayerKey> keys;
};

TEST(PlayerKeys, DecodedFromTerminalBytes) {
    const KeyCase cases[] = {
        {{"q"}, {K::Quit}},
        {{"Q"}, {K::Quit}},
        {{"\x03"}, {K::Interrupt}}, // Ctrl+C arrives as a key in raw mode
        {{" "}, {K::Pause}},
        {{"\x1b[D\x1b[C"}, {K::Previous, K::Next}},
        {{"\x1bOD"}, {K::Previous}}, // the application-mode form
        {{"\x1b", "[", "C"}, {K::Next}},
        {{"\x1b[A\x1b[1;5C"}, {K::Next}}, // Up does nothing; Ctrl+Right still ends in C
        {{"x\x1b"}, {}},
        {{"\x1bq"}, {K::Quit}},                                  // Esc then a key: the key counts
        {{"\x1b[123456789D q"}, {K::Pause, K::Quit}},            // an overlong sequence is dropped
        {{"1", "90"}, {trackKey(1), trackKey(9), trackKey(10)}}, // 0 is Track 10
        {{"\x1b[1", "2;5C3"}, {K::Next, trackKey(3)}}, // digits inside a sequence are not keys
    };
    for (const KeyCase& c : cases) {
        KeyDecoder decoder;
        std::vector<PlayerKey> keys;
        for (const std::string& r : c.reads)
            for (PlayerKey k : decoder.feed(r)) keys.push_back(k);
        EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.reads);
    }
}

} // namespace
} // namespace marvolt::mvtplay
