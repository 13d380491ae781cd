// The self-closing DOS file and reading whole files up to a limit.
#include "platform/dos/dos_file.h"

#include "tests/platform/dos_scratch_dir.h"

namespace pc::testing {
namespace {

using DosFileTest = ScratchDirTest;

TEST_F(DosFileTest, ClosesOnEveryWayOutAndMovesOwnership) {
    makeFile("A.TXT", "abc");
    {
        File file(dos_);
        ASSERT_EQ(file.open("A.TXT", OpenMode::Read), Ok);
        EXPECT_EQ(dos_.openFileCount(), 1u);
        File moved = std::move(file);
        EXPECT_FALSE(file.isOpen());
        EXPECT_TRUE(moved.isOpen());
        EXPECT_EQ(file.close(), InvalidHandle); // the moved-from file holds nothing
        EXPECT_EQ(dos_.openFileCount(), 1u);
    }
    EXPECT_EQ(dos_.openFileCount(), 0u);

    File file(dos_);
    ASSERT_EQ(file.open("A.TXT", OpenMode::Read), Ok);
    ASSERT_EQ(file.open("A.TXT", OpenMode::Read), Ok); // the first handle is closed, not leaked
    EXPECT_EQ(dos_.openFileCount(), 1u);
    EXPECT_EQ(file.close(), Ok);
    EXPECT_EQ(dos_.openFileCount(), 0u);
    size_t got = 99;
    char byte = 0;
    EXPECT_EQ(file.read(&byte, 1, got), InvalidHandle);
    EXPECT_EQ(got, 0u);
}

TEST_F(DosFileTest, FailedOpenHoldsNothing) {
    File file(dos_);
    EXPECT_EQ(file.open("MISSING.TXT", OpenMode::Read), FileNotFound);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

TEST_F(DosFileTest, CreateWriteAndReadBack) {
    {
        File file(dos_);
        ASSERT_EQ(file.create("NEW.BIN"), Ok);
        size_t written = 0;
        ASSERT_EQ(file.write("\x01\x02\x03", 3, written), Ok);
        EXPECT_EQ(written, 3u);
        EXPECT_EQ(file.flush(), Ok);
        uint32_t at = 0;
        EXPECT_EQ(file.position(at), Ok);
        EXPECT_EQ(at, 3u);
    }
    const WholeFile read = readWholeFile(dos_, "new.bin", 3);
    EXPECT_EQ(read.error, Ok);
    EXPECT_EQ(read.bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

TEST_F(DosFileTest, WholeFileAgainstItsLimit) {
    makeFile("FOUR.BIN", "1234");
    makeFile("EMPTY.BIN");
    struct Case {
        const char* path;
        size_t limit;
        DosError error;
        uint32_t size;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"FOUR.BIN", 4, Ok, 4, "1234"}, Case{"FOUR.BIN", 100, Ok, 4, "1234"},
          Case{"FOUR.BIN", 3, InsufficientMemory, 4, ""}, Case{"EMPTY.BIN", 0, Ok, 0, ""},
          Case{"NONE.BIN", 10, FileNotFound, 0, ""},
          Case{"NODIR\\NONE.BIN", 10, PathNotFound, 0, ""}}) {
        const WholeFile read = readWholeFile(dos_, c.path, c.limit);
        EXPECT_EQ(read.error, c.error) << c.path << " " << c.limit;
        EXPECT_EQ(read.size, c.size) << c.path << " " << c.limit;
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), c.bytes) << c.path;
    }
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

} // namespace
} // namespace pc::testing
