// ADLCONV on real and damaged banks: its messages and exit codes, the FIB it writes, and that
// a failure leaves no output behind.
#include "adlconv/bnk_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/instruments/fib_layout.h"
#include "tests/adlconv/bnk_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace marvolt::adlconv {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

const std::string kBanks = std::string(MARVOLT_TESTDATA_DIR) + "/bnk/";
const std::string kUsage = "\n.BNK to FIB Converter v1.00\n\n  Usage : ADLCONV filename\n\n";

std::string report(const std::string& path, int used, int total) {
    return "\n" + path + "\nBNK signature ok.\nUsed instruments in bank : " + std::to_string(used) +
           "\nTotal instrument in bank : " + std::to_string(total) + "\n";
}

class BnkConverterTest : public ::testing::Test {
  protected:
    BnkConverterTest() { dos_.setCurrentDirectory(dir_.path()); }

    int run(const std::vector<std::string>& args) {
        std::ostringstream out;
        const int code = runBnkConverter(args, dos_, out);
        output_ = out.str();
        return code;
    }
    void copyBank(const std::string& name) {
        fs::copy_file(kBanks + name, dir_.file(name));
        fs::permissions(dir_.file(name), fs::perms::owner_read | fs::perms::owner_write);
    }
    void put(const std::string& name, const Bytes& bytes) {
        dir_.write(name, std::string(bytes.begin(), bytes.end()));
    }
    Bytes fib(const std::string& name) {
        const std::string s = dir_.read(name);
        return {s.begin(), s.end()};
    }
    // Entry e (1-based) of a FIB: bytes 39..49 are the eleven register images.
    static Bytes registers(const Bytes& file, uint32_t e) {
        const auto at = file.begin() + fibEntryOffset(e);
        return {at + 39, at + 50};
    }
    static std::string name(const Bytes& file, uint32_t e, size_t offset, size_t length) {
        const auto at = file.begin() + fibEntryOffset(e) + static_cast<std::ptrdiff_t>(offset);
        return {at, at + static_cast<std::ptrdiff_t>(length)};
    }
    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_.path()), {}));
    }

    marvolt::testing::TempDir dir_;
    pc::Dos dos_;
    std::string output_;
};

TEST(FibPathTest, TheLastExtensionIsReplaced) {
    const std::pair<const char*, const char*> cases[] = {
        {"standard.bnk", "standard.fib"},
        {"C:\\BANKS\\STD.BNK", "C:\\BANKS\\STD.fib"},
        {"../shared/testdata/bnk/pq2.bnk", "../shared/testdata/bnk/pq2.fib"},
        {"dir.v2/BANK", "dir.v2/BANK.fib"},
        {"a.b.bnk", "a.b.fib"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(fibPathFor(in), out) << in;
}

// Every real bank converts with U entries and every byte inside its register's fields.
TEST_F(BnkConverterTest, RealBanksConvert) {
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
        ASSERT_EQ(run({c.bank}), kExitConverted) << output_;
        EXPECT_EQ(output_, report(c.bank, c.used, c.total) + "Converted.\n\n");
        const std::string out = fibPathFor(c.bank);
        const Bytes file = fib(out);
        ASSERT_EQ(file.size(), fibFileSize(static_cast<uint32_t>(c.used))) << c.bank;
        const auto header = checkFib(file, FibSizeRule::Tracker);
        ASSERT_TRUE(header) << c.bank;
        EXPECT_EQ(header->count, c.used);
        for (uint32_t e = 1; e <= header->count; ++e) {
            const Bytes r = registers(file, e);
            ASSERT_LE(r[8], 7) << c.bank << " entry " << e;     // modE0
            ASSERT_LE(r[9], 7) << c.bank << " entry " << e;     // carE0
            ASSERT_LE(r[10], 0x0F) << c.bank << " entry " << e; // C0h: no output bits
        }
    }
    EXPECT_EQ(entries(), 14u);
}

// Worked out by hand from the BNK bytes.
TEST_F(BnkConverterTest, RecordsMatchTheBankByHand) {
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

TEST_F(BnkConverterTest, UsedCountDecidesWhateverTheFlagsSay) {
    using testing::bnkRecord;
    std::vector<testing::NameEntry> names;
    std::vector<testing::Record> records;
    for (uint16_t i = 0; i < 7; ++i) {
        names.push_back({static_cast<uint16_t>(6 - i), "N" + std::to_string(i), 0});
        records.push_back(bnkRecord({0, static_cast<uint8_t>(i)}, {}));
    }
    put("SEVEN.BNK", testing::bnkBytes(5, names, records));
    ASSERT_EQ(run({"SEVEN.BNK"}), kExitConverted) << output_;
    const Bytes file = fib("SEVEN.fib");
    ASSERT_EQ(file.size(), fibFileSize(5));
    for (uint32_t e = 1; e <= 5; ++e) {
        EXPECT_EQ(name(file, e, 0, 2), "N" + std::to_string(e - 1));
        EXPECT_EQ(registers(file, e)[0], 7 - e); // entry e holds record 7 - e: MULT 7 - e
    }

    put("NONE.BNK", testing::bnkBytes(0, names, records));
    ASSERT_EQ(run({"NONE.BNK"}), kExitConverted);
    EXPECT_EQ(fib("NONE.fib"), encodeFib({}));
}

TEST_F(BnkConverterTest, DamagedBanksWriteNothing) {
    copyBank("pq2.bnk");
    const std::string s = dir_.read("pq2.bnk");
    const Bytes pq2(s.begin(), s.end());
    const auto cut = [&](size_t n) { return Bytes(pq2.begin(), pq2.begin() + n); };
    Bytes indexOutside = pq2;
    indexOutside[28 + 12 * 3] = 0xFF; // entry 4 points at record 255
    // Records first, then a name list whose third entry the file cuts short.
    Bytes nameListCut = testing::bnkBytes(3, {{0, "A"}, {0, "B"}, {0, "C"}},
                                          {testing::bnkRecord({}, {})}, 20 + 30, 20);
    nameListCut.resize(nameListCut.size() - 1);
    const std::string shortCounts = "BNK signature ok.\nUsed instruments in bank : 3\n"
                                    "Total instrument in bank : 3\n";
    struct Case {
        const char* what;
        Bytes bank;
        std::string tail; // the output after the path
    };
    const std::string counts = "BNK signature ok.\nUsed instruments in bank : 48\n"
                               "Total instrument in bank : 48\n";
    const Case cases[] = {
        {"empty", {}, "Hardly an .BNK-file\n"},
        {"7 bytes", cut(7), "Hardly an .BNK-file\n"},
        {"no counts", cut(10),
         "BNK signature ok.\nThe bank ends before its instrument counts. Nothing was written.\n"},
        {"no offsets", cut(16),
         counts + "The bank ends before the offsets of its lists. Nothing was written.\n"},
        {"name list cut", nameListCut,
         shortCounts + "The bank ends inside its name list, at instrument 3 of 3. Nothing was "
                       "written.\n"},
        {"records cut", cut(604 + 30 * 10 + 29),
         counts + "Instrument 11 of 48 points past the end of the bank (data index 10). "
                  "Nothing was written.\n"},
        {"index outside", indexOutside,
         counts + "Instrument 4 of 48 points past the end of the bank (data index 255). "
                  "Nothing was written.\n"},
    };
    for (const Case& c : cases) {
        put("BAD.BNK", c.bank);
        EXPECT_EQ(run({"BAD.BNK"}), kExitFailed) << c.what;
        EXPECT_EQ(output_, "\nBAD.BNK\n" + c.tail) << c.what;
        EXPECT_FALSE(dir_.exists("BAD.fib")) << c.what;
    }
    EXPECT_EQ(entries(), 2u); // the two banks, no temporary file
}

TEST_F(BnkConverterTest, UsageMissingFileAndUnwritableOutput) {
    EXPECT_EQ(run({}), kExitUsage);
    EXPECT_EQ(output_, kUsage);
    EXPECT_EQ(run({"a", "b"}), kExitUsage);
    EXPECT_EQ(output_, kUsage);
    EXPECT_EQ(run({"--version"}), kExitConverted);
    EXPECT_EQ(output_, "\n.BNK to FIB Converter v1.00\n");
    EXPECT_EQ(run({"--help"}), kExitConverted);
    EXPECT_EQ(output_.substr(0, kUsage.size()), kUsage);

    EXPECT_EQ(run({"GONE.BNK"}), kExitFailed);
    EXPECT_EQ(output_, "\nGONE.BNK\nNo such file\n");

    copyBank("pq2.bnk");
    fs::create_directory(dir_.file("pq2.fib")); // the output's name is taken by a directory
    EXPECT_EQ(run({"PQ2.BNK"}), kExitFailed);   // found whatever its case
    EXPECT_EQ(output_, report("PQ2.BNK", 48, 48) +
                           "Can't write PQ2.fib (DOS error 5). Nothing was written.\n");
    EXPECT_EQ(entries(), 2u);
}

// A bank whose output name, found whatever its case or through a link, is the bank itself.
TEST_F(BnkConverterTest, OutputThatIsTheInputIsRefusedAndTheBankKept) {
    const std::string pq2 = marvolt::testing::slurp(kBanks + "pq2.bnk");
    fs::create_directory(dir_.file("banks"));
    struct Case {
        const char* onDisk; // the bank's host name
        const char* typed;  // the argument
        const char* link;   // a symlink of the output's name to the bank, or nothing
        const char* output; // as said in the refusal
    };
    const Case cases[] = {
        {"UP.FIB", "UP.FIB", nullptr, "UP.fib"},
        {"UP.FIB", "up.fib", nullptr, "up.fib"},
        {"banks/Mixed.Fib", "BANKS\\MIXED.FIB", nullptr, "BANKS\\MIXED.fib"},
        {"linked.bnk", "linked.bnk", "linked.fib", "linked.fib"},
    };
    for (const Case& c : cases) {
        dir_.write(c.onDisk, pq2);
        if (c.link) fs::create_symlink(c.onDisk, dir_.file(c.link));
        EXPECT_EQ(run({c.typed}), kExitFailed) << c.typed;
        EXPECT_EQ(output_, "\n" + std::string(c.typed) + "\nThe output " + c.output +
                               " is the bank itself. Nothing was written.\n");
        EXPECT_EQ(dir_.read(c.onDisk), pq2) << c.typed;
        fs::remove(dir_.file(c.onDisk));
        if (c.link) fs::remove(dir_.file(c.link));
        EXPECT_EQ(entries(), 1u) << c.typed; // only the folder: nothing beside the bank
    }
}

// The built program, once, on a real bank given with its directory.
TEST(AdlconvProgramTest, ConvertsARealBankNextToIt) {
    marvolt::testing::TempDir dir;
    fs::create_directory(dir.file("banks.v1"));
    fs::copy_file(kBanks + "go-_-go.bnk", dir.file("banks.v1/go-_-go.bnk"));
    const auto r = marvolt::testing::runProgram(
        dir.path(), marvolt::testing::builtProgram("adlconv") + " banks.v1/go-_-go.bnk");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, report("banks.v1/go-_-go.bnk", 29, 29) + "Converted.\n\n");
    EXPECT_EQ(dir.read("banks.v1/go-_-go.fib").size(), fibFileSize(29));
}

} // namespace
} // namespace marvolt::adlconv
