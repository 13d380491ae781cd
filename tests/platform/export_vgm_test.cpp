// VGM export: header fields, the commands and waits read back with a decoder of the public
// layout (checked first on a real file), the GD3 tag, and the YM3812 form for an OPL2 card.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/export/vgm_writer.h"
#include "tests/platform/export_test_files.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {
namespace {

TEST(VgmExport, TheDecoderReadsARealFile) {
    const std::string path = testdataFile("opl-music/Restart.vgm");
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no " << path;
    const std::vector<uint8_t> bytes = fileBytes(path);
    const VgmFile v = parseVgm(bytes);
    EXPECT_EQ(v.ident, "Vgm ");
    EXPECT_EQ(v.endOffset + 4, bytes.size());
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.waited, v.totalSamples);
}

constexpr uint64_t k20Ms = 995;
constexpr uint64_t k1s = 49716;
constexpr uint64_t kTwoHours = 2 * 3600 * k1s; // waits longer than one 61h command can hold

TEST(VgmExport, AShortStreamReadsBackWithItsTiming) {
    TempDir dir;
    std::string error;
    auto vgm = pc::VgmWriter::create(dir.file("out.vgm"), pc::OplChipType::Opl3,
                                     {"Tiny tune", "Someone", "test"}, error);
    ASSERT_TRUE(vgm) << error;
    vgm->addWrites(std::vector{
        write(0, 0xC0, 0x21, 0),     // output B -> output A
        write(0, 0x36, 0x00, 0),     // no such register: left out
        write(1, 0x05, 0x01, k20Ms), // 882 samples of 44100 Hz: the 1/50 s wait
        write(1, 0xC3, 0x31, k1s),   // both outputs: unchanged
        write(0, 0xB0, 0x20, kTwoHours),
    });
    ASSERT_TRUE(vgm->finish(kTwoHours + k1s, error)) << error;

    const std::vector<uint8_t> bytes = fileBytes(dir.file("out.vgm"));
    const VgmFile v = parseVgm(bytes);
    EXPECT_EQ(v.ident, "Vgm ");
    EXPECT_EQ(v.endOffset + 4, bytes.size());
    EXPECT_EQ(v.version, pc::VgmWriter::kVersion);
    EXPECT_EQ(v.dataStart, 0x80u);
    EXPECT_EQ(v.ymf262Clock, 14318180u);
    EXPECT_EQ(v.ym3812Clock, 0u);
    EXPECT_EQ(v.loopOffset, 0u);
    EXPECT_TRUE(v.ended);
    const uint64_t twoHours = 2ull * 3600 * 44100;
    EXPECT_EQ(v.totalSamples, twoHours + 44100);
    EXPECT_EQ(v.waited, v.totalSamples);
    EXPECT_EQ(v.writes, (std::vector<TimedReg>{{0, 0xC0, 0x11, 0},
                                               {1, 0x05, 0x01, 882},
                                               {1, 0xC3, 0x31, 44100},
                                               {0, 0xB0, 0x20, twoHours}}));
    EXPECT_EQ(v.gd3Ident, "Gd3 ");
    EXPECT_EQ(v.gd3Title, "Tiny tune");
}

TEST(VgmExport, AnOpl2CardIsAYm3812WithOneBank) {
    TempDir dir;
    std::string error;
    auto vgm = pc::VgmWriter::create(dir.file("out.vgm"), pc::OplChipType::Opl2, {}, error);
    ASSERT_TRUE(vgm) << error;
    vgm->addWrites(std::vector{write(0, 0x20, 0x01, 0), write(1, 0x20, 0x01, 0)});
    ASSERT_TRUE(vgm->finish(k1s, error)) << error;
    const VgmFile v = parseVgm(fileBytes(dir.file("out.vgm")));
    EXPECT_EQ(v.ym3812Clock, 3579545u);
    EXPECT_EQ(v.ymf262Clock, 0u);
    EXPECT_EQ(v.commands, std::vector<uint8_t>{0x5A});
}

TEST(VgmExport, AMissingDirectoryIsRefusedAtOnce) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(pc::VgmWriter::create(dir.file("none/out.vgm"), pc::OplChipType::Opl3, {}, error));
    EXPECT_NE(error.find("none/out.vgm"), std::string::npos) << error;
}

} // namespace
} // namespace marvolt::testing
