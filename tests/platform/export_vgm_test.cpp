// VGM export: header fields, the commands and waits read back with a decoder of the public
// layout (checked first on a file written by hand), the GD3 tag, and the YM3812 form for an OPL2
// card.
#include <gtest/gtest.h>

#include "platform/export/vgm_writer.h"
#include "tests/platform/export_test_files.h"
#include "tests/support/temp_dir.h"

namespace marvolt::testing {
namespace {

// A file as a version 1.71 writer lays one out, written by hand: the commands start past the
// longer header at an odd offset, every kind of wait, and the GD3 tag after the end command.
std::vector<uint8_t> handWrittenVgm() {
    std::vector<uint8_t> b(0x111, 0);
    const auto put32 = [&b](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    const std::string ident = "Vgm ";
    std::copy(ident.begin(), ident.end(), b.begin());
    put32(0x08, 0x171);
    put32(0x34, 0x111 - 0x34);
    put32(0x5C, 14318181);
    const std::vector<uint8_t> commands = {
        0x5E, 0x01, 0x20, 0x5F, 0x05, 0x01, 0x5E, 0xB0, 0x32, 0x61, 0x44, 0xAC, // 44100 samples
        0x5F, 0xC3, 0x30, 0x63, 0x62, 0x7F, 0x70, // 882, 735, 16 and 1
        0x5E, 0xB0, 0x12, 0x61, 0x10, 0x00,       // 16
        0x66};
    b.insert(b.end(), commands.begin(), commands.end());
    put32(0x18, 44100 + 882 + 735 + 16 + 1 + 16);
    const size_t gd3 = b.size();
    put32(0x14, static_cast<uint32_t>(gd3 - 0x14));
    const std::string tag = "Gd3 ";
    b.insert(b.end(), tag.begin(), tag.end());
    b.insert(b.end(), {0x00, 0x01, 0x00, 0x00}); // version 1.00
    std::vector<uint8_t> strings;
    for (char c : std::string("Hand")) strings.insert(strings.end(), {uint8_t(c), 0});
    strings.insert(strings.end(), 2 * 11, 0); // its end and ten empty strings
    b.insert(b.end(), {uint8_t(strings.size()), 0, 0, 0});
    b.insert(b.end(), strings.begin(), strings.end());
    put32(0x04, static_cast<uint32_t>(b.size() - 4));
    return b;
}

TEST(VgmExport, TheDecoderReadsAFileOfAnotherWriter) {
    const std::vector<uint8_t> bytes = handWrittenVgm();
    const VgmFile v = parseVgm(bytes);
    EXPECT_EQ(v.ident, "Vgm ");
    EXPECT_EQ(v.endOffset + 4, bytes.size());
    EXPECT_EQ(v.dataStart, 0x111u);
    EXPECT_EQ(v.ymf262Clock, 14318181u);
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.waited, v.totalSamples);
    EXPECT_EQ(v.writes, (std::vector<TimedReg>{{0, 0x01, 0x20, 0},
                                               {1, 0x05, 0x01, 0},
                                               {0, 0xB0, 0x32, 0},
                                               {1, 0xC3, 0x30, 44100},
                                               {0, 0xB0, 0x12, 45734}}));
    EXPECT_EQ(v.gd3Ident, "Gd3 ");
    EXPECT_EQ(v.gd3Title, "Hand");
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
