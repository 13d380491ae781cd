// DRO export: the header, the codemap, the delays and the writes read back with a decoder of
// the public layout (checked first on a capture written by hand), the output bits exchanged.
#include <gtest/gtest.h>

#include "platform/export/dro_writer.h"
#include "tests/platform/export_test_files.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {
namespace {

// A capture as DOSBox lays one out, written by hand: an OPL2 card, the two delay codes right
// after the codemap, a long delay and a short one of the longest kind.
const std::vector<uint8_t> kHandCapture = {
    'D',  'B',  'R',  'A',  'W',  'O',  'P',  'L',  2,    0,    0, 0, // version 2.0
    14,   0,    0,    0,                                              // register and delay pairs
    0x15, 0x03, 0,    0,                                              // 789 ms
    0,    0,    0,                                        // OPL2, interleaved, uncompressed
    8,    9,                                              // the short and the long delay codes
    8,    0x01, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xB0, 0xBD, // the codemap
    0,    0x20, 1,    0x21, 2,    0x10, 3,    0xF0, 4,    0x77, 5, 0x41, 6, 0x32, 8, 19, // 20 ms
    6,    0x12,                                                                          //
    9,    1,                                                                             // 512 ms
    7,    0x20,                                                                          //
    8,    255,                                                                           // 256 ms
    5,    0x81,                                                                          //
    8,    0,                                                                             // 1 ms
};

TEST(DroExport, TheDecoderReadsACaptureOfAnotherWriter) {
    const DroFile d = parseDro(kHandCapture);
    EXPECT_EQ(d.signature, "DBRAWOPL");
    EXPECT_EQ(d.major, 2);
    EXPECT_EQ(d.hardware, 0);
    EXPECT_EQ(d.dataBytes, d.pairs * 2u);
    EXPECT_EQ(d.delayMs, d.lengthMs);
    EXPECT_EQ(d.writes, (std::vector<TimedReg>{{0, 0x01, 0x20, 0},
                                               {0, 0x20, 0x21, 0},
                                               {0, 0x40, 0x10, 0},
                                               {0, 0x60, 0xF0, 0},
                                               {0, 0x80, 0x77, 0},
                                               {0, 0xA0, 0x41, 0},
                                               {0, 0xB0, 0x32, 0},
                                               {0, 0xB0, 0x12, 20},
                                               {0, 0xBD, 0x20, 532},
                                               {0, 0xA0, 0x81, 788}}));
}

constexpr uint64_t k20Ms = 995; // 20.01 ms of samples
constexpr uint64_t k1s = 49716;

TEST(DroExport, AShortStreamReadsBackWithItsTiming) {
    TempDir dir;
    std::string error;
    auto dro = pc::DroWriter::create(dir.file("out.dro"), pc::OplChipType::Opl3, error);
    ASSERT_TRUE(dro) << error;
    const std::vector<pc::OplWrite> writes = {
        write(0, 0x20, 0x01, 0),
        write(0, 0x07, 0x55, 0), // no such register: left out
        write(0, 0xC0, 0x21, 0), // output B -> output A, feedback kept
        write(1, 0xC8, 0x1E, k20Ms),
        write(1, 0x05, 0x01, k1s), // 980 ms later: long and short delays
        write(0, 0xB0, 0x31, k1s),
    };
    dro->addWrites(writes);
    ASSERT_TRUE(dro->finish(2 * k1s, error)) << error;

    const DroFile d = parseDro(fileBytes(dir.file("out.dro")));
    EXPECT_EQ(d.signature, "DBRAWOPL");
    EXPECT_EQ(d.major, 2);
    EXPECT_EQ(d.minor, 0);
    EXPECT_EQ(d.hardware, pc::DroWriter::kHardwareOpl3);
    EXPECT_EQ(d.format, 0);
    EXPECT_EQ(d.compression, 0);
    EXPECT_EQ(d.lengthMs, 2000u);
    EXPECT_EQ(d.delayMs, 2000u);
    EXPECT_EQ(d.dataBytes, d.pairs * 2u);
    EXPECT_GE(d.shortCode, d.codemap.size()); // no delay code shadows a register
    EXPECT_GE(d.longCode, d.codemap.size());
    EXPECT_NE(d.shortCode, d.longCode);
    EXPECT_EQ(d.writes, (std::vector<TimedReg>{{0, 0x20, 0x01, 0},
                                               {0, 0xC0, 0x11, 0},
                                               {1, 0xC8, 0x2E, 20},
                                               {1, 0x05, 0x01, 1000},
                                               {0, 0xB0, 0x31, 1000}}));
}

TEST(DroExport, AnOpl2CardIsNamedInTheHeader) {
    TempDir dir;
    std::string error;
    auto dro = pc::DroWriter::create(dir.file("out.dro"), pc::OplChipType::Opl2, error);
    ASSERT_TRUE(dro) << error;
    dro->addWrites(std::vector{write(0, 0xB0, 0x20, 0)});
    ASSERT_TRUE(dro->finish(k1s, error)) << error;
    EXPECT_EQ(parseDro(fileBytes(dir.file("out.dro"))).hardware, pc::DroWriter::kHardwareOpl2);
}

TEST(DroExport, AMissingDirectoryIsRefusedAtOnce) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(pc::DroWriter::create(dir.file("none/out.dro"), pc::OplChipType::Opl3, error));
    EXPECT_NE(error.find("none/out.dro"), std::string::npos) << error;
}

TEST(DroExport, AnUnfinishedFileIsRemoved) {
    TempDir dir;
    std::string error;
    {
        auto dro = pc::DroWriter::create(dir.file("out.dro"), pc::OplChipType::Opl3, error);
        ASSERT_TRUE(dro) << error;
        dro->addWrites(std::vector{write(0, 0xB0, 0x20, 0)});
    }
    EXPECT_FALSE(dir.exists("out.dro"));
}

} // namespace
} // namespace marvolt::testing
