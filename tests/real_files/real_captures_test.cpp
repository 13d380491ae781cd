// The DRO and VGM decoders the export tests read back with, on captures made by other programs.
#include <gtest/gtest.h>

#include "tests/platform/export_test_files.h"
#include "tests/real_files/real_files.h"

namespace marvolt::testing {
namespace {

using RealCaptureTest = RealFilesTest;

TEST_F(RealCaptureTest, TheDroDecoderReadsADosboxCapture) {
    const DroFile d = parseDro(fileBytes(realFile("opl-music/dro_v2.dro")));
    EXPECT_EQ(d.signature, "DBRAWOPL");
    EXPECT_EQ(d.major, 2);
    EXPECT_EQ(d.dataBytes, d.pairs * 2u);
    EXPECT_EQ(d.delayMs, d.lengthMs);
}

TEST_F(RealCaptureTest, TheVgmDecoderReadsARealFile) {
    const std::vector<uint8_t> bytes = fileBytes(realFile("opl-music/Restart.vgm"));
    const VgmFile v = parseVgm(bytes);
    EXPECT_EQ(v.ident, "Vgm ");
    EXPECT_EQ(v.endOffset + 4, bytes.size());
    EXPECT_TRUE(v.ended);
    EXPECT_EQ(v.waited, v.totalSamples);
}

} // namespace
} // namespace marvolt::testing
