// ADLCONV on every kind of bank and on damaged ones: its messages and exit codes, the FIB it
// writes, and that a failure leaves no output behind.
#include "adlconv/bnk_converter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/adlconv/bnk_converter_fixture.h"
#include "tests/adlconv/bnk_fixtures.h"
#include "tests/support/run_program.h"

namespace marvolt::adlconv {
namespace {

namespace fs = std::filesystem;
using testing::BnkConverterTest;
using testing::bnkReport;
using testing::Bytes;
using testing::FixtureBank;

const std::string kUsage = "\n.BNK to FIB Converter v1.00\n\n  Usage : ADLCONV filename\n\n";

TEST(FibPathTest, TheLastExtensionIsReplaced) {
    const std::pair<const char*, const char*> cases[] = {
        {"standard.bnk", "standard.fib"},
        {"C:\\BANKS\\STD.BNK", "C:\\BANKS\\STD.fib"},
        {"../../banks/pq2.bnk", "../../banks/pq2.fib"},
        {"dir.v2/BANK", "dir.v2/BANK.fib"},
        {"a.b.bnk", "a.b.fib"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(fibPathFor(in), out) << in;
}

// Every kind of bank converts with U entries and every byte inside its register's fields.
TEST_F(BnkConverterTest, EveryKindOfBankConverts) {
    const std::vector<FixtureBank> banks = testing::everyFixtureBank();
    for (const FixtureBank& bank : banks) {
        put(bank.file, bank.bytes);
        expectConverts(bank.file, bank.used, bank.total);
    }
    EXPECT_EQ(entries(), 2 * banks.size());
}

// Worked out by hand from the parameters the fixtures give.
TEST_F(BnkConverterTest, RecordsMatchTheBankByHand) {
    using namespace std::string_literals;
    for (const FixtureBank& bank :
         {testing::cleanBank(), testing::namesAt20Bank(), testing::usedBelowTotalBank()}) {
        put(bank.file, bank.bytes);
        ASSERT_EQ(run({bank.file}), kExitConverted) << output_;
    }
    const Bytes clean = fib("clean.fib");
    EXPECT_EQ(name(clean, 1, 0, 12), "Sound000 \0\0\0"s);
    EXPECT_EQ(name(clean, 48, 12, 9), "Sound047 ");
    EXPECT_EQ(registers(clean, 1),
              (Bytes{0x62, 0x9F, 0x61, 0xC0, 0xC5, 0x97, 0x46, 0x28, 0x03, 0x01, 0x06}));

    // Names at 20; the carrier's feedback of 122 goes nowhere.
    const Bytes names20 = fib("names20.fib");
    EXPECT_EQ(name(names20, 2, 0, 9), "HORN001\0 "s);
    EXPECT_EQ(registers(names20, 2),
              (Bytes{0x94, 0x71, 0x0A, 0x82, 0xF2, 0x50, 0x39, 0xFC, 0x00, 0x02, 0x0F}));

    // A percussive record: every carrier value cut to its field.
    const Bytes used96 = fib("used96.fib");
    EXPECT_EQ(name(used96, 1, 12, 12), "BELLS\0\0\0 \0\0\0"s);
    EXPECT_EQ(registers(used96, 1),
              (Bytes{0x13, 0x61, 0x40, 0xC6, 0x2A, 0xB3, 0x93, 0x89, 0x01, 0x03, 0x08}));
}

// Control bytes stay in the names; the end byte, whatever it holds, becomes the blank.
TEST_F(BnkConverterTest, NamesKeepControlBytesAndLoseTheirEndByte) {
    using namespace std::string_literals;
    put("large.bnk", testing::largeBank().bytes);
    ASSERT_EQ(run({"large.bnk"}), kExitConverted) << output_;
    const Bytes file = fib("large.fib");
    const std::pair<uint32_t, std::string> cases[] = {
        {1, "BI\x01"
            "00\x1B"
            "0\x7F \0\0\0"s}, // control bytes and an end byte 0xAA
        {14, "BI\x01"
             "00\x1B"
             "1\x7F \0\0\0"s},    // control bytes only
        {16, "BIG00015 \0\0\0"s}, // end byte 0xAA only
        {3000, "BIG02999 \0\0\0"s},
    };
    for (const auto& [entry, dosName] : cases) {
        EXPECT_EQ(name(file, entry, 0, 12), dosName) << entry;
        EXPECT_EQ(name(file, entry, 12, 12), dosName) << entry;
    }
}

// HMI banks say CON 0 for FM, the opposite of AdLib's; the bit is inverted all the same, so
// their FM instruments come out additive.
TEST_F(BnkConverterTest, HmiBanksConvertWithTheAdlibConnectionSense) {
    const FixtureBank hmi = testing::hmiBank();
    put(hmi.file, hmi.bytes);
    ASSERT_EQ(run({hmi.file}), kExitConverted) << output_;
    const Bytes file = fib("hmi.fib");
    int additive = 0;
    for (uint32_t e = 1; e <= hmi.used; ++e) additive += registers(file, e)[10] & 1;
    EXPECT_EQ(additive, hmi.used - 2); // the two records with CON 1 stay FM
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
    // 48 entries, names at 28, records at 604 in the order of the names.
    const Bytes clean = testing::cleanBank().bytes;
    put("clean.bnk", clean);
    const auto cut = [&](size_t n) { return Bytes(clean.begin(), clean.begin() + n); };
    Bytes indexOutside = clean;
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

    put("clean.bnk", testing::cleanBank().bytes);
    fs::create_directory(dir_.file("clean.fib")); // the output's name is taken by a directory
    EXPECT_EQ(run({"CLEAN.BNK"}), kExitFailed);   // found whatever its case
    EXPECT_EQ(output_, bnkReport("CLEAN.BNK", 48, 48) +
                           "Can't write CLEAN.fib (DOS error 5). Nothing was written.\n");
    EXPECT_EQ(entries(), 2u);
}

// A bank whose output name, found whatever its case or through a link, is the bank itself.
TEST_F(BnkConverterTest, OutputThatIsTheInputIsRefusedAndTheBankKept) {
    const Bytes bank = testing::cleanBank().bytes;
    const std::string original(bank.begin(), bank.end());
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
        dir_.write(c.onDisk, original);
        if (c.link) fs::create_symlink(c.onDisk, dir_.file(c.link));
        EXPECT_EQ(run({c.typed}), kExitFailed) << c.typed;
        EXPECT_EQ(output_, "\n" + std::string(c.typed) + "\nThe output " + c.output +
                               " is the bank itself. Nothing was written.\n");
        EXPECT_EQ(dir_.read(c.onDisk), original) << c.typed;
        fs::remove(dir_.file(c.onDisk));
        if (c.link) fs::remove(dir_.file(c.link));
        EXPECT_EQ(entries(), 1u) << c.typed; // only the folder: nothing beside the bank
    }
}

// The built program, once, on a bank given with its directory.
TEST(AdlconvProgramTest, ConvertsABankNextToIt) {
    marvolt::testing::TempDir dir;
    fs::create_directory(dir.file("banks.v1"));
    const Bytes bank = testing::namesAt20Bank().bytes;
    dir.write("banks.v1/horns.bnk", std::string(bank.begin(), bank.end()));
    const auto r = marvolt::testing::runProgram(
        dir.path(), marvolt::testing::builtProgram("adlconv") + " banks.v1/horns.bnk");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, bnkReport("banks.v1/horns.bnk", 29, 29) + "Converted.\n\n");
    EXPECT_EQ(dir.read("banks.v1/horns.fib").size(), fibFileSize(29));
}

} // namespace
} // namespace marvolt::adlconv
