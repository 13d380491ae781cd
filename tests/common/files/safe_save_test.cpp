// Saving through a temporary file: the target is replaced whole or not at all.
#include "common/files/safe_save.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged_access.h"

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
    ASSERT_EQ(replaceFileSafely(dos_, "NEW.MVT", bytes_), pc::Ok);
    EXPECT_EQ(dir_.read("NEW.MVT"), std::string(300, '\xA5'));
    dir_.write("OLD.MVT", "old");
    ASSERT_EQ(replaceFileSafely(dos_, dir_.file("old.mvt"), bytes_),
              pc::Ok); // the existing name is kept
    EXPECT_EQ(dir_.read("OLD.MVT"), std::string(300, '\xA5'));
    ASSERT_EQ(replaceFileSafely(dos_, "EMPTY.MVT", {}), pc::Ok);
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
            e = replaceFileSafely(dos_, c.target, bytes_);
        }
        EXPECT_EQ(e, c.error) << c.target;
        EXPECT_EQ(dir_.read("KEEP.MVT"), "old") << c.target;
        EXPECT_EQ(entries(), 2u) << c.target;
        EXPECT_EQ(dos_.openFileCount(), 0u);
    }
}

TEST_F(SafeFileWriterTest, ReadOnlyFileAndDirectoryAreRefused) {
    testing::UnprivilegedAccess::openToAll(dir_.path());
    dir_.write("RO.MVT", "old");
    fs::permissions(dir_.file("RO.MVT"), fs::perms::owner_read | fs::perms::others_read);
    fs::create_directory(dir_.file("RODIR"));
    dir_.write("RODIR/IN.MVT", "old");
    fs::permissions(dir_.file("RODIR/IN.MVT"), fs::perms::all);
    fs::permissions(dir_.file("RODIR"), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    {
        const testing::UnprivilegedAccess unprivileged;
        EXPECT_EQ(replaceFileSafely(dos_, "RO.MVT", bytes_), pc::AccessDenied);
        EXPECT_EQ(replaceFileSafely(dos_, "RODIR/IN.MVT", bytes_), pc::AccessDenied);
        EXPECT_EQ(replaceFileSafely(dos_, "RODIR/NEW.MVT", bytes_), pc::AccessDenied);
    }
    EXPECT_EQ(dir_.read("RO.MVT"), "old");
    EXPECT_EQ(dir_.read("RODIR/IN.MVT"), "old");
    EXPECT_EQ(entries(), 2u);
    fs::permissions(dir_.file("RODIR"), fs::perms::owner_all);
}

// The new version replaces the file a link names, and keeps its permission bits and owner.
TEST_F(SafeFileWriterTest, LinksStayLinksAndModesStay) {
    fs::create_directory(dir_.file("REAL"));
    struct Case {
        const char* what;
        std::string link;   // the name saved to; empty: save to the file itself
        std::string target; // what the link holds
        std::string file;   // the file that must hold the bytes afterwards
        fs::perms mode;
    };
    const Case cases[] = {
        {"a private file", "", "", "REAL/A.MVT", fs::perms::owner_read | fs::perms::owner_write},
        {"an executable one", "", "", "REAL/B.MVT", fs::perms::owner_all | fs::perms::group_exec},
        {"a relative link", "C.MVT", "REAL/C.MVT", "REAL/C.MVT",
         fs::perms::owner_read | fs::perms::owner_write},
        {"an absolute link", "D.MVT", dir_.file("REAL/D.MVT"), "REAL/D.MVT",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {"a link to a link", "E.MVT", "C.MVT", "REAL/C.MVT",
         fs::perms::owner_read | fs::perms::owner_write},
        {"a dangling link", "F.MVT", "REAL/F.MVT", "REAL/F.MVT", fs::perms::none},
    };
    for (const Case& c : cases) {
        const bool existing = c.mode != fs::perms::none;
        if (existing && !dir_.exists(c.file)) {
            dir_.write(c.file, "old");
            fs::permissions(dir_.file(c.file), c.mode);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(dir_.file(c.file).c_str(), 1234, 4321), 0);
            }
        }
        if (!c.link.empty()) fs::create_symlink(c.target, dir_.file(c.link));
        const std::string saved = c.link.empty() ? c.file : c.link;
        ASSERT_EQ(replaceFileSafely(dos_, saved, bytes_), pc::Ok) << c.what;
        EXPECT_EQ(dir_.read(c.file), std::string(300, '\xA5')) << c.what;
        if (!c.link.empty()) {
            EXPECT_TRUE(fs::is_symlink(dir_.file(c.link))) << c.what;
        }
        struct stat st {};
        ASSERT_EQ(::stat(dir_.file(c.file).c_str(), &st), 0);
        if (existing) {
            EXPECT_EQ(static_cast<fs::perms>(st.st_mode & 07777), c.mode) << c.what;
            if (::geteuid() == 0) {
                EXPECT_EQ(st.st_uid, 1234u) << c.what;
            }
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.file("REAL")), {}), 5)
        << "no temporary file left beside the targets";
}
} // namespace
} // namespace marvolt
