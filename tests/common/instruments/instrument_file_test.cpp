// Single-instrument files: exactly 50 bytes in, the same 50 bytes out, under a file name that
// stays inside the instrument directory.
#include "common/instruments/instrument_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/instruments/instrument_file_name.h"
#include "tests/common/instruments/fib_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace marvolt {
namespace {

using testing::asBytes;
using testing::asString;
using testing::Bytes;
using testing::sentinelRecord;

FixedText<12> text12(const std::string& s) {
    FixedText<12> t = blankText<12>();
    std::copy_n(s.begin(), std::min(s.size(), t.size()), t.begin());
    return t;
}

DiskInstrument namedRecord(const std::string& dosName, uint8_t sentinel = 1) {
    DiskInstrument r = sentinelRecord(sentinel);
    const FixedText<12> name = text12(dosName);
    std::copy(name.begin(), name.end(), r.begin());
    return r;
}

class InstrumentFileTest : public ::testing::Test {
  protected:
    InstrumentFileTest() {
        dos_.setCurrentDirectory(dir_.path());
        std::filesystem::create_directory(dir_.file("INST"));
    }
    size_t filesIn(const std::string& sub) const {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(dir_.file(sub)), {}));
    }

    testing::TempDir dir_;
    pc::Dos dos_;
};

TEST_F(InstrumentFileTest, SavedRecordLoadsBackByteForByte) {
    const DiskInstrument record = namedRecord("PIANO.INS");
    Instrument instrument = fromDisk(record);
    ASSERT_TRUE(saveInstrumentFile(dos_, "INST\\", instrument).ok());
    EXPECT_EQ(asBytes(dir_.read("INST/PIANO.INS")), Bytes(record.begin(), record.end()));

    const InstrumentRead read = loadInstrumentFile(dos_, "inst\\piano.ins");
    ASSERT_TRUE(read.result.ok());
    EXPECT_EQ(read.record, record);
    EXPECT_EQ(fromDisk(read.record), instrument);

    // An existing file of that name, in another case, is replaced without a second file.
    dir_.write("INST/organ.ins", "old");
    ASSERT_TRUE(saveInstrumentRecord(dos_, "INST/", namedRecord("ORGAN.INS", 2)).ok());
    EXPECT_EQ(dir_.read("INST/organ.ins").size(), 50u);
    EXPECT_EQ(filesIn("INST"), 2u);
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

// Any 50 bytes are an instrument; the dosName is the one inside the file.
TEST_F(InstrumentFileTest, LoadsExactlyFiftyBytesOfAnyContent) {
    struct Case {
        size_t size;
        bool loads;
        uint16_t code;
    };
    const Case cases[] = {
        {0, false, kCodeEndsEarly},
        {49, false, kCodeEndsEarly},
        {50, true, pc::Ok},
        {51, false, kCodeInvalidData},
    };
    for (const Case& c : cases) {
        Bytes content(c.size);
        for (size_t i = 0; i < c.size; ++i) content[i] = static_cast<uint8_t>(255 - i);
        dir_.write("FILE", asString(content));
        const InstrumentRead read = loadInstrumentFile(dos_, "FILE");
        EXPECT_EQ(read.result.ok(), c.loads) << c.size;
        EXPECT_EQ(read.result.code, c.code) << c.size;
        if (c.loads) {
            EXPECT_EQ(Bytes(read.record.begin(), read.record.end()), content);
        }
    }
    EXPECT_EQ(loadInstrumentFile(dos_, "GONE").result.code, pc::FileNotFound);
}

TEST(InstrumentFileNameTest, OnlyPlainNamesBecomeFileNames) {
    using namespace std::string_literals;
    struct Case {
        std::string dosName; // padded to 12 with blanks
        FileOutcome outcome;
        std::string name;
    };
    const Case cases[] = {
        {"PIANO.INS", FileOutcome::Done, "PIANO.INS"},
        {"ABCDEFGHI", FileOutcome::Done, "ABCDEFGHI"}, // nine characters and three blanks
        {"A B.X", FileOutcome::Done, "A B.X"},
        {"SOUND000 \0\0\0"s, FileOutcome::Done, "SOUND000"}, // as adlconv writes them
        {"AB\0/CD"s, FileOutcome::Done, "AB"},
        {"", FileOutcome::Skipped, ""},
        {" PIANO", FileOutcome::Skipped, ""},
        {"\0PIANO"s, FileOutcome::Failed, ""},
        {".", FileOutcome::Failed, ""},
        {"..", FileOutcome::Failed, ""},
        {"..\\PIANO", FileOutcome::Failed, ""},
        {"A/B", FileOutcome::Failed, ""},
        {"A\x01", FileOutcome::Failed, ""},
        {"A\x1F"
         "B",
         FileOutcome::Failed, ""},
    };
    for (const Case& c : cases) {
        const InstrumentFileName n = instrumentFileName(text12(c.dosName));
        EXPECT_EQ(n.result.outcome, c.outcome) << c.dosName;
        EXPECT_EQ(n.name, c.name) << c.dosName;
    }
}

TEST_F(InstrumentFileTest, NothingIsWrittenForBlankUnusableOrFailedSaves) {
    EXPECT_EQ(saveInstrumentRecord(dos_, "INST/", namedRecord(" BLANK")).outcome,
              FileOutcome::Skipped);
    const FileResult unusable = saveInstrumentRecord(dos_, "INST/", namedRecord("../ESCAPE"));
    EXPECT_EQ(unusable.outcome, FileOutcome::Failed);
    EXPECT_EQ(unusable.text, "Can't use \"../ESCAPE\" as a file name");

    const FileResult missing = saveInstrumentRecord(dos_, "NOWHERE/", namedRecord("PIANO.INS"));
    EXPECT_EQ(missing.code, pc::PathNotFound);
    EXPECT_EQ(missing.text, "PIANO.INS    was no saved.");

    dir_.write("INST/KEEP.INS", "old");
    {
        testing::FileSizeLimit diskNearlyFull(20);
        EXPECT_EQ(saveInstrumentRecord(dos_, "INST/", namedRecord("KEEP.INS")).code,
                  pc::DiskWriteError);
    }
    EXPECT_EQ(dir_.read("INST/KEEP.INS"), "old");
    EXPECT_EQ(filesIn("INST"), 1u);
    EXPECT_EQ(filesIn("."), 1u); // nothing escaped the instrument directory
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

} // namespace
} // namespace marvolt
