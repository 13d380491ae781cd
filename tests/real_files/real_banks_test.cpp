// ADLCONV on banks from the wild: each converts, a few records match what was worked out by
// hand from their bytes, and the built program converts one given with its directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/adlconv/bnk_converter_fixture.h"
#include "tests/real_files/real_files.h"
#include "tests/support/run_program.h"

namespace marvolt::adlconv {
namespace {

namespace fs = std::filesystem;
using marvolt::testing::realFile;
using testing::bnkReport;
using testing::Bytes;

class RealBankTest : public testing::BnkConverterTest {
  protected:
    void SetUp() override { marvolt::testing::requireRealFiles(); }
    void copyBank(const std::string& name) {
        fs::copy_file(realFile("bnk/" + name), dir_.file(name));
        fs::permissions(dir_.file(name), fs::perms::owner_read | fs::perms::owner_write);
    }
};

TEST_F(RealBankTest, EveryBankConverts) {
    struct Case {
        const char* bank;
        int used, total;
    };
    const Case cases[] = {
        {"standard.bnk", 669, 672},
        {"insmaker_standard.bnk", 149, 160},
        {"pq2.bnk", 48, 48},
        {"go-_-go.bnk", 29, 29},
        {"implay.bnk", 10363, 10363},
        {"hmi_descent_melodic.bnk", 128, 128},
        {"hmi_3d_table_sports_melodic.bnk", 127, 127},
    };
    for (const Case& c : cases) {
        copyBank(c.bank);
        expectConverts(c.bank, c.used, c.total);
    }
    EXPECT_EQ(entries(), 14u);
}

TEST_F(RealBankTest, RecordsMatchTheBankByHand) {
    using namespace std::string_literals;
    for (const char* bank : {"pq2.bnk", "go-_-go.bnk", "standard.bnk"}) {
        copyBank(bank);
        ASSERT_EQ(run({bank}), kExitConverted) << output_;
    }
    // pq2.bnk entry 1 "Sound000", names at 28: modulator MULT 1 FB 2 AR 13 SL 15 DR 13 RR 15
    // CON 1; carrier MULT 1 AR 15 SL 12 DR 6 RR 15.
    const Bytes pq2 = fib("pq2.fib");
    EXPECT_EQ(name(pq2, 1, 0, 12), "Sound000 \0\0\0"s);
    EXPECT_EQ(name(pq2, 48, 12, 9), "Sound047 ");
    EXPECT_EQ(registers(pq2, 1),
              (Bytes{0x01, 0x01, 0x00, 0x00, 0xDD, 0xF6, 0xFF, 0xCF, 0x00, 0x00, 0x04}));

    // go-_-go.bnk entry 2 "ABRSS007", names at 20: modulator MULT 1 FB 5 AR 6 SL 12 EG 1 DR 1
    // RR 14 TL 20 CON 1; carrier MULT 1 (FB 122 unused) AR 5 SL 15 EG 1 RR 12 TL 2 VIB 1
    // KSR 1; carrier waveform 1.
    const Bytes go = fib("go-_-go.fib");
    EXPECT_EQ(name(go, 2, 0, 9), "ABRSS007 ");
    EXPECT_EQ(registers(go, 2),
              (Bytes{0x21, 0x71, 0x14, 0x02, 0x61, 0x50, 0xCE, 0xFC, 0x00, 0x01, 0x0A}));

    // standard.bnk entry 1 "AALTO", a percussive record at data index 132: modulator KSL 2
    // MULT 4 FB 1 AR 1 SL 10 DR 11 RR 2 KSR 1 CON 1; carrier KSL 250 MULT 144 AR 138 SL 250
    // EG 144 DR 144 RR 36 TL 56 AM 167 VIB 122 KSR 207, cut to their fields; waveforms 2, 82.
    const Bytes standard = fib("standard.fib");
    EXPECT_EQ(name(standard, 1, 12, 12), "AALTO\0\0\0 \0\0\0"s);
    EXPECT_EQ(registers(standard, 1),
              (Bytes{0x14, 0x90, 0x80, 0xB8, 0x1B, 0xA0, 0xA2, 0xA4, 0x02, 0x02, 0x02}));
}

class RealBankProgramTest : public marvolt::testing::RealFilesTest {};

TEST_F(RealBankProgramTest, ConvertsABankNextToIt) {
    marvolt::testing::TempDir dir;
    fs::create_directory(dir.file("banks.v1"));
    fs::copy_file(realFile("bnk/go-_-go.bnk"), dir.file("banks.v1/go-_-go.bnk"));
    const auto r = marvolt::testing::runProgram(
        dir.path(), marvolt::testing::builtProgram("adlconv") + " banks.v1/go-_-go.bnk");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, bnkReport("banks.v1/go-_-go.bnk", 29, 29) + "Converted.\n\n");
    EXPECT_EQ(dir.read("banks.v1/go-_-go.fib").size(), fibFileSize(29));
}

} // namespace
} // namespace marvolt::adlconv
