// Saving through a temporary file: the target is replaced whole or not at all.
#include "tracker/song/safe_file_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class SafeFileWriterTest : public ::testing::Test {
  protected:
    SafeFileWriterTest() { dos_.setCurrentDirectory(dir_.path()); }

    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_.path()), {}));
    }

    testing::TempDir dir_;
    pc::Dos dos_;
    const Bytes bytes_ = Bytes(300, 0xA5);
};

TEST_F(SafeFileWriterTest, CreatesAndReplacesLeavingNothingElse) {
    ASSERT_EQ(saveFileSafely(dos_, "NEW.MVT", bytes_), pc::Ok);
    EXPECT_EQ(dir_.read("NEW.MVT"), std::string(300, '\xA5'));
    dir_.write("OLD.MVT", "old");
    ASSERT_EQ(saveFileSafely(dos_, dir_.file("old.mvt"), bytes_),
              pc::Ok); // the existing name is kept
    EXPECT_EQ(dir_.read("OLD.MVT"), std::string(300, '\xA5'));
    ASSERT_EQ(saveFileSafely(dos_, "EMPTY.MVT", {}), pc::Ok);
    EXPECT_EQ(fs::file_size(dir_.file("EMPTY.MVT")), 0u);
    EXPECT_EQ(entries(), 3u);
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

TEST_F(SafeFileWriterTest, FailuresKeepTheOldFile) {
    dir_.write("KEEP.MVT", "old");
    fs::create_directory(dir_.file("SUB"));
    struct Case {
        std::string target;
        pc::DosError error;
        rlim_t sizeLimit; // 0: none
    };
    const Case cases[] = {
        {"KEEP.MVT", pc::DiskWriteError, 200},
        {"NOWHERE\\KEEP.MVT", pc::PathNotFound, 0},
        {"SUB", pc::AccessDenied, 0},
    };
    for (const Case& c : cases) {
        pc::DosError e = pc::Ok;
        {
            std::unique_ptr<testing::FileSizeLimit> limit;
            if (c.sizeLimit) limit = std::make_unique<testing::FileSizeLimit>(c.sizeLimit);
            e = saveFileSafely(dos_, c.target, bytes_);
        }
        EXPECT_EQ(e, c.error) << c.target;
        EXPECT_EQ(dir_.read("KEEP.MVT"), "old") << c.target;
        EXPECT_EQ(entries(), 2u) << c.target;
        EXPECT_EQ(dos_.openFileCount(), 0u);
    }
}

// Permissions do not hold back the superuser, so these run only for other users.
TEST_F(SafeFileWriterTest, ReadOnlyFileAndDirectoryAreRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    dir_.write("RO.MVT", "old");
    fs::permissions(dir_.file("RO.MVT"), fs::perms::owner_read);
    EXPECT_EQ(saveFileSafely(dos_, "RO.MVT", bytes_), pc::AccessDenied);
    EXPECT_EQ(dir_.read("RO.MVT"), "old");

    fs::create_directory(dir_.file("RODIR"));
    dir_.write("RODIR/IN.MVT", "old");
    fs::permissions(dir_.file("RODIR"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(saveFileSafely(dos_, "RODIR/IN.MVT", bytes_), pc::AccessDenied);
    EXPECT_EQ(dir_.read("RODIR/IN.MVT"), "old");
    fs::permissions(dir_.file("RODIR"), fs::perms::owner_all);
}

} // namespace
} // namespace marvolt
