// The packed pattern reader on well-formed and malformed bytes.
#include "tracker/song/pattern_unpacker.h"

#include <gtest/gtest.h>

namespace marvolt {
namespace {

using Bytes = std::vector<uint8_t>;

struct Placed {
    int track, row;
    Cell cell;
};

TEST(PatternUnpackerTest, Cases) {
    struct Case {
        const char* name;
        Bytes packed;
        const char* problem;
        std::vector<Placed> cells;
    };
    const Case cases[] = {
        {"note and instrument in row 0",
         {0x21, 0x41, 0x01, 0x00},
         "",
         {{1, 0, {0x41, 1, kEmpty, 0, 0}}}},
        {"rows are counted by end bytes",
         {0x00, 0x00, 0x45, 0x10},
         "",
         {{5, 2, {kEmpty, kEmpty, 0x10, 0, 0}}}},
        {"all fields", {0xF2, 0x30, 0x02, 0x05, 0x08, 0x44}, "", {{18, 0, {0x30, 2, 5, 8, 0x44}}}},
        {"effect 22 keeps its parameter only",
         {0x81, 22, 0x09},
         "",
         {{1, 0, {kEmpty, kEmpty, kEmpty, 0, 9}}}},
        {"the same track twice: the later one wins",
         {0x43, 1, 0x43, 2},
         "",
         {{3, 0, {kEmpty, kEmpty, 2, 0, 0}}}},
        {"a flag byte without fields", {0x05, 0x46, 0x01}, "", {{6, 0, {kEmpty, kEmpty, 1, 0, 0}}}},
        {"track going back",
         {0x45, 1, 0x43, 2, 0x46, 3},
         "names track 3 out of order",
         {{5, 0, {kEmpty, kEmpty, 1, 0, 0}}, {3, 0, {}}, {6, 0, {kEmpty, kEmpty, 3, 0, 0}}}},
        {"track 0", {0x40, 1, 0x00, 0x41, 2}, "names track 0", {{1, 1, {kEmpty, kEmpty, 2, 0, 0}}}},
        {"track 20", {0x54, 1}, "names track 20", {}},
        {"cut inside a cell", {0x00, 0xE1, 0x41}, "is cut short", {{1, 1, {}}}},
    };
    for (const Case& c : cases) {
        Pattern pattern;
        EXPECT_EQ(unpackPattern(c.packed, pattern), c.problem) << c.name;
        for (const Placed& p : c.cells) EXPECT_EQ(pattern.at(p.track, p.row), p.cell) << c.name;
    }
}

TEST(PatternUnpackerTest, NothingIsWrittenPastRowSixtyThree) {
    Bytes packed(64, 0x00);
    packed.insert(packed.end() - 1, {0x52, 0x77}); // row 63, track 18
    packed.insert(packed.end(), {0x41, 0x99});     // a row 64 that does not exist
    Pattern pattern;
    EXPECT_EQ(unpackPattern(packed, pattern), "runs past row 63");
    EXPECT_EQ(pattern.at(18, 63).volume, 0x77);
    EXPECT_EQ(pattern.at(1, 63).volume, kEmpty);
}

} // namespace
} // namespace marvolt
