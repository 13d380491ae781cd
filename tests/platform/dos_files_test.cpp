// DOS file services: error codes, handles, the full disk, and DOS paths on the host.
#include "tests/platform/dos_scratch_dir.h"

#include "platform/dos/dos_path.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/patience.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace pc::testing {
namespace {

using DosFiles = ScratchDirTest;

struct ErrnoCase {
    int errnoValue;
    DosError expected;
};

TEST(DosErrorTest, HostErrnoBecomesTheDosCode) {
    const ErrnoCase cases[] = {
        {ENOENT, FileNotFound},
        {ENOTDIR, PathNotFound},
        {ENAMETOOLONG, PathNotFound},
        {EMFILE, TooManyOpenFiles},
        {ENFILE, TooManyOpenFiles},
        {EACCES, AccessDenied},
        {EPERM, AccessDenied},
        {EROFS, AccessDenied},
        {EBADF, InvalidHandle},
        {ENOMEM, InsufficientMemory},
        {ENOSPC, DiskWriteError},
        {EDQUOT, DiskWriteError},
        {EIO, WriteFault},
        {EINVAL, AccessDenied},
        {EEXIST, AccessDenied},
    };
    for (const ErrnoCase& c : cases)
        EXPECT_EQ(fromErrno(c.errnoValue), c.expected) << std::strerror(c.errnoValue);
}

TEST_F(DosFiles, MissingFileIsPathNotFoundWhenItsDirectoryIsMissingToo) {
    EXPECT_EQ(fromErrno(ENOENT, at("missing.txt")), FileNotFound);
    EXPECT_EQ(fromErrno(ENOENT, at("nodir/missing.txt")), PathNotFound);
}

struct FailureCase {
    const char* what;
    std::function<DosError(Dos&)> attempt;
    DosError expected;
};

TEST_F(DosFiles, FailedOperationsReportDosCodes) {
    makeFile("plain.txt", "abc");
    makeDir("sub");
    auto openThen = [](Dos& dos, OpenMode mode, auto use) {
        FileHandle h = 0;
        EXPECT_EQ(dos.open("plain.txt", mode, h), Ok);
        const DosError e = use(dos, h);
        dos.close(h);
        return e;
    };
    FileHandle h = 0;
    const FailureCase cases[] = {
        {"open missing", [&](Dos& d) { return d.open("missing.txt", OpenMode::Read, h); },
         FileNotFound},
        {"open in missing dir",
         [&](Dos& d) { return d.open("nodir\\missing.txt", OpenMode::Read, h); }, PathNotFound},
        {"file used as dir", [&](Dos& d) { return d.open("plain.txt\\inner", OpenMode::Read, h); },
         PathNotFound},
        {"create in missing dir", [&](Dos& d) { return d.create("nodir/new.txt", h); },
         PathNotFound},
        {"name too long", [&](Dos& d) { return d.open(std::string(300, 'x'), OpenMode::Read, h); },
         PathNotFound},
        {"open a directory", [&](Dos& d) { return d.open("SUB", OpenMode::Read, h); },
         AccessDenied},
        {"create over a directory", [&](Dos& d) { return d.create("sub", h); }, AccessDenied},
        {"remove missing", [](Dos& d) { return d.remove("missing.txt"); }, FileNotFound},
        {"remove a directory", [](Dos& d) { return d.remove("sub"); }, AccessDenied},
        {"rename missing", [](Dos& d) { return d.rename("missing.txt", "x.txt"); }, FileNotFound},
        {"rename into missing dir", [](Dos& d) { return d.rename("plain.txt", "nodir\\x.txt"); },
         PathNotFound},
        {"close never opened", [](Dos& d) { return d.close(12); }, InvalidHandle},
        {"close standard device", [](Dos& d) { return d.close(1); }, InvalidHandle},
        {"read write-only",
         [&](Dos& d) {
             return openThen(d, OpenMode::Write, [](Dos& dos, FileHandle fh) {
                 char buf[4];
                 size_t got = 0;
                 return dos.read(fh, buf, sizeof buf, got);
             });
         },
         AccessDenied},
        {"write read-only",
         [&](Dos& d) {
             return openThen(d, OpenMode::Read, [](Dos& dos, FileHandle fh) {
                 size_t written = 0;
                 return dos.write(fh, "x", 1, written);
             });
         },
         AccessDenied},
    };
    for (const FailureCase& c : cases) EXPECT_EQ(c.attempt(dos_), c.expected) << c.what;
    EXPECT_EQ(dos_.openFileCount(), 0u);
}

TEST_F(DosFiles, CreatingWhereWritingIsRefusedIsAccessDenied) {
    std::string target;
    if (::geteuid() == 0) {
        // Permissions do not bind root; sysfs refuses new files to everyone.
        struct stat st {};
        if (::stat("/sys", &st) != 0 || !S_ISDIR(st.st_mode)) GTEST_SKIP() << "no /sys";
        target = "/sys/marvolt_probe.tmp";
    } else {
        makeDir("locked");
        ASSERT_EQ(::chmod(at("locked").c_str(), 0555), 0);
        target = "locked\\NEW.TXT";
    }
    FileHandle h = 0;
    EXPECT_EQ(dos_.create(target, h), AccessDenied);
}

TEST_F(DosFiles, ShortWriteOnAFullDiskIsDiskWriteError) {
    FileHandle h = 0;
    ASSERT_EQ(dos_.create("FULL.BIN", h), Ok);
    size_t written = 99;
    {
        marvolt::testing::FileSizeLimit diskFull(4);
        EXPECT_EQ(dos_.write(h, "0123456789", 10, written), DiskWriteError);
    }
    EXPECT_EQ(written, 4u); // the part that fit
    EXPECT_EQ(dos_.close(h), Ok);
}

// Opening a FIFO waits for its other end, and so would the tracker and the editors, before they
// show anything. Should an open block all the same, the FIFO's other end is opened after the
// patience to let it go, and the test fails instead of hanging.
DosError openWithoutHanging(const std::function<DosError()>& attempt, const std::string& fifo) {
    auto result = std::async(std::launch::async, attempt);
    if (result.wait_for(marvolt::testing::kPatience) == std::future_status::ready)
        return result.get();
    ADD_FAILURE() << "the open waited for the FIFO's other end";
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    const DosError e = result.get();
    for (int fd : {reader, writer})
        if (fd >= 0) ::close(fd);
    return e;
}

TEST_F(DosFiles, OnlyRegularFilesOpenAndOthersAreRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(at("PIPE.GLY").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::string path;
        std::function<DosError(Dos&, FileHandle&)> attempt;
    };
    const auto opening = [](const std::string& path, OpenMode mode) {
        return [path, mode](Dos& d, FileHandle& h) { return d.open(path, mode, h); };
    };
    const auto creating = [](const std::string& path) {
        return [path](Dos& d, FileHandle& h) { return d.create(path, h); };
    };
    const Case cases[] = {
        {"FIFO to read, any case", "pipe.gly", opening("pipe.gly", OpenMode::Read)},
        {"FIFO to write", "PIPE.GLY", opening("PIPE.GLY", OpenMode::Write)},
        {"FIFO to read and write", "PIPE.GLY", opening("PIPE.GLY", OpenMode::ReadWrite)},
        {"FIFO created over", "PIPE.GLY", creating("PIPE.GLY")},
        {"device to read", "/dev/zero", opening("/dev/zero", OpenMode::Read)},
        {"device to write", "/dev/null", opening("/dev/null", OpenMode::Write)},
        {"device created over", "/dev/null", creating("/dev/null")},
    };
    for (const Case& c : cases) {
        FileHandle h = 0;
        const DosError e = openWithoutHanging([&] { return c.attempt(dos_, h); }, at("PIPE.GLY"));
        EXPECT_EQ(e, AccessDenied) << c.what;
    }
    EXPECT_EQ(dos_.openFileCount(), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(at("PIPE.GLY").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still a FIFO";

    // A regular file still opens and reads.
    makeFile("PLAIN.GLY", "glyphs");
    FileHandle h = 0;
    ASSERT_EQ(dos_.open("plain.gly", OpenMode::Read, h), Ok);
    char buf[8] = {};
    size_t got = 0;
    EXPECT_EQ(dos_.read(h, buf, sizeof buf, got), Ok);
    EXPECT_EQ(std::string(buf, got), "glyphs");
    dos_.close(h);
}

TEST_F(DosFiles, HandleTableHoldsFifteenFilesLikeFiles20) {
    makeFile("a.txt");
    std::vector<FileHandle> handles;
    FileHandle h = 0;
    while (dos_.open("a.txt", OpenMode::Read, h) == Ok) handles.push_back(h);
    EXPECT_EQ(dos_.open("a.txt", OpenMode::Read, h), TooManyOpenFiles);
    ASSERT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.front(), 5u); // 0..4 are the standard devices
    EXPECT_EQ(dos_.create("b.txt", h), TooManyOpenFiles);
    EXPECT_FALSE(hostExists("b.txt"));

    ASSERT_EQ(dos_.close(handles[3]), Ok);
    ASSERT_EQ(dos_.open("a.txt", OpenMode::Read, h), Ok);
    EXPECT_EQ(h, handles[3]);
}

TEST_F(DosFiles, WriteSeekReadRoundTrip) {
    FileHandle h = 0;
    ASSERT_EQ(dos_.create("DATA.BIN", h), Ok);
    size_t written = 0;
    ASSERT_EQ(dos_.write(h, "hello world", 11, written), Ok);
    EXPECT_EQ(written, 11u);
    uint32_t pos = 0, size = 0;
    ASSERT_EQ(dos_.position(h, pos), Ok);
    ASSERT_EQ(dos_.size(h, size), Ok);
    EXPECT_EQ(pos, 11u);
    EXPECT_EQ(size, 11u);
    ASSERT_EQ(dos_.flush(h), Ok);

    ASSERT_EQ(dos_.seek(h, 6), Ok);
    char buf[16] = {};
    size_t got = 0;
    EXPECT_EQ(dos_.read(h, buf, 10, got), Ok); // reading up to the end is no error
    EXPECT_EQ(std::string(buf, got), "world");
    EXPECT_EQ(dos_.read(h, buf, 10, got), Ok);
    EXPECT_EQ(got, 0u);
    ASSERT_EQ(dos_.close(h), Ok);
    EXPECT_EQ(dos_.close(h), InvalidHandle);

    ASSERT_EQ(dos_.create("data.bin", h), Ok); // finds DATA.BIN and truncates it
    ASSERT_EQ(dos_.size(h, size), Ok);
    EXPECT_EQ(size, 0u);
    dos_.close(h);
}

TEST_F(DosFiles, RenameReplacesTheTarget) {
    makeFile("old.mvt", "new content");
    makeFile("song.mvt", "old content");
    ASSERT_EQ(dos_.rename("OLD.MVT", "SONG.MVT"), Ok);
    EXPECT_FALSE(hostExists("old.mvt"));
    FileHandle h = 0;
    ASSERT_EQ(dos_.open("song.mvt", OpenMode::Read, h), Ok);
    char buf[16] = {};
    size_t got = 0;
    dos_.read(h, buf, sizeof buf, got);
    EXPECT_EQ(std::string(buf, got), "new content");
    dos_.close(h);
}

struct LookupCase {
    std::string dosPath;
    std::string hostRelative; // "" is the scratch directory itself
};

TEST_F(DosFiles, HostPathFindsEachComponentIgnoringCaseAndKeepsNewNames) {
    makeFile("song/demo.mvt");
    makeFile("Mixed/Inner/File.TXT");
    makeFile("MARVOL.GLY");
    std::string driveRoot = "C:" + root_;
    std::replace(driveRoot.begin(), driveRoot.end(), '/', '\\');
    const LookupCase cases[] = {
        {"SONG\\DEMO.MVT", "song/demo.mvt"},
        {"song/DEMO.MVT", "song/demo.mvt"},
        {"Song\\demo.Mvt", "song/demo.mvt"},
        {"mixed/INNER\\file.txt", "Mixed/Inner/File.TXT"},
        {"marvol.gly", "MARVOL.GLY"},
        {".\\song\\..\\SONG\\\\demo.mvt", "song/demo.mvt"},
        {"SONG\\NEW.MVT", "song/NEW.MVT"},
        {"NewDir\\X.MVT", "NewDir/X.MVT"},
        {driveRoot + "\\SONG\\DEMO.MVT", "song/demo.mvt"},
        {root_ + "/SONG/DEMO.MVT", "song/demo.mvt"},
        {"SONG\\", "song"},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(dos_.hostPath(c.dosPath), at(c.hostRelative)) << c.dosPath;
    EXPECT_EQ(dos_.hostPath(""), root_);
}

TEST_F(DosFiles, CreatedFilesTakeTheNameTheProgramGave) {
    makeDir("song");
    FileHandle h = 0;
    ASSERT_EQ(dos_.create("SONG\\NEW.MVT", h), Ok);
    dos_.close(h);
    EXPECT_TRUE(hostExists("song/NEW.MVT"));
    EXPECT_FALSE(hostExists("SONG"));
}

struct FullPathCase {
    std::string dosPath;
    std::string expected;
};

TEST(DosPathTest, FullPathIsHostAbsoluteWithSlashes) {
    Dos dos;
    dos.setCurrentDirectory("/home/user/marvolt");
    const FullPathCase cases[] = {
        {"MARVOL.INI", "/home/user/marvolt/MARVOL.INI"},
        {"SONG\\", "/home/user/marvolt/SONG/"},
        {"..\\x.mvt", "/home/user/x.mvt"},
        {".\\a\\.\\b", "/home/user/marvolt/a/b"},
        {"C:\\A\\B\\..\\C.MVT", "/A/C.MVT"},
        {"C:song", "/home/user/marvolt/song"},
        {"\\..\\..", "/"},
        {"/", "/"},
        {"", "/home/user/marvolt"},
    };
    for (const FullPathCase& c : cases) EXPECT_EQ(dos.fullPath(c.dosPath), c.expected) << c.dosPath;
}

struct SplitCase {
    std::string path, dir, name, ext;
};

TEST(DosPathTest, SplitPathRecognisesBothSeparators) {
    const SplitCase cases[] = {
        {"/home/user/MARVOL.INI", "/home/user/", "MARVOL", ".INI"},
        {"C:\\MARVOL\\SONG\\DEMO.MVT", "C:\\MARVOL\\SONG\\", "DEMO", ".MVT"},
        {"/home/user/SONG\\", "/home/user/SONG\\", "", ""},
        {"mixed\\dir/file.", "mixed\\dir/", "file", "."},
        {"C:NOEXT", "C:", "NOEXT", ""},
        {"a.b.c", "", "a.b", ".c"},
        {"/x/.profile", "/x/", ".profile", ""},
        {"", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        std::string dir = "?", name = "?", ext = "?";
        splitPath(c.path, dir, name, ext);
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
}

// A program expands a file name, keeps its directory, appends "SONG\" and opens files there.
TEST_F(DosFiles, ExpandedDirectoryWithAppendedBackslashPartsWorksAgain) {
    makeFile("song/demo.mvt", "MVT!");
    std::string dir, name, ext;
    splitPath(dos_.fullPath("MARVOL.INI"), dir, name, ext);
    EXPECT_EQ(dir, root_ + "/");
    FileHandle h = 0;
    ASSERT_EQ(dos_.open(dir + "SONG\\" + "DEMO.MVT", OpenMode::Read, h), Ok);
    uint32_t size = 0;
    dos_.size(h, size);
    EXPECT_EQ(size, 4u);
    dos_.close(h);
}

} // namespace
} // namespace pc::testing
