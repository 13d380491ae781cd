// MARVOL.INI: how its lines are taken, created and written back.
#include "tracker/shell/marvol_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/machine.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged_access.h"

namespace marvolt {
namespace {

// Checks the configuration file from its text to the disk and back. Parsing takes three lines by
// position: song directory, instrument directory and the stereo word. The other tests go through
// the emulated DOS in a temporary directory, where a missing file is created with defaults and an
// existing one is read, then written back from the Configuration. Reading and writing return an
// IniError that is empty on success and otherwise holds the message, so ASSERT_FALSE on it means
// that the call worked.
TEST(MarvolIniParse, LinesAndTheStereoFlag) {
    const std::string long100(100, 'x');
    struct Case {
        std::string contents;
        std::string song, inst;
        bool flip;
    };
    // Directory lines are cut at 79 characters, and control bytes pass through unchanged. The last
    // entry gives its length, 28, because it contains a zero byte that would otherwise end the
    // string. The blank after its NOFLIPSTEREO spoils the exact match, so the result is flipped.
    const Case cases[] = {
        {"C:\\S\\\r\nC:\\I\\\r\nNOFLIPSTEREO\r\n", "C:\\S\\", "C:\\I\\", false},
        {"a\r\nb\r\nFLIPSTEREO\r\n", "a", "b", true},
        {"a\r\nb\r\nnoflipstereo\r\n", "a", "b", true}, // compared exactly, case included
        {"a\r\nb\r\n", "a", "b", true},                 // a missing third line means flipped
        {"a\nb\nNOFLIPSTEREO", "a", "b", false},        // bare line feeds and no final line end
        {"only one line without end", "only one line without end", "", true},
        {"", "", "", true},
        {long100 + "\r\n" + long100 + "\r\nNOFLIPSTEREO\r\n", std::string(79, 'x'),
         std::string(79, 'x'), false},
        {std::string("\x01\xff\x00junk\r\n\x1b[2J\r\nNOFLIPSTEREO ", 28),
         std::string("\x01\xff\x00junk", 7), "\x1b[2J", true},
    };
    for (const Case& c : cases) {
        Configuration config = parseConfiguration(c.contents);
        EXPECT_EQ(config.songDirectory, c.song);
        EXPECT_EQ(config.instrumentDirectory, c.inst);
        EXPECT_EQ(config.flipStereo, c.flip);
    }
}

class MarvolIniFiles : public ::testing::Test {
  protected:
    // The configuration is looked up in the current directory, so this keeps each test inside its
    // own temporary one.
    MarvolIniFiles() { dos_.setCurrentDirectory(dir_.path()); }
    testing::TempDir dir_;
    pc::Machine machine_;
    // Must stay below machine_: members are initialised in the order of declaration, and this
    // reference is taken from the finished machine.
    pc::Dos& dos_ = machine_.dos();
};

TEST_F(MarvolIniFiles, CreatedWithTheDirectoriesOfItsOwnPath) {
    Configuration config;
    ASSERT_FALSE(readOrCreateConfiguration(dos_, config));
    const std::string d = dir_.path() + "/";
    EXPECT_EQ(config.songDirectory, d + "SONG/");
    EXPECT_EQ(config.instrumentDirectory, d + "INST/");
    // A newly created file says NOFLIPSTEREO, unlike an existing file without a third line, which
    // reads as flipped.
    EXPECT_FALSE(config.flipStereo);
    EXPECT_EQ(dir_.read("MARVOL.INI"), d + "SONG/\r\n" + d + "INST/\r\nNOFLIPSTEREO\r\n");
    EXPECT_FALSE(dir_.exists("SONG")); // the directories are not created
}

TEST_F(MarvolIniFiles, FoundInAnyCaseAndRewrittenAsConfigured) {
    dir_.write("marvol.ini", "songs\\\r\ninst\\\r\nnoflipstereo\r\n");
    Configuration config;
    ASSERT_FALSE(readOrCreateConfiguration(dos_, config));
    EXPECT_TRUE(config.flipStereo);
    ASSERT_FALSE(writeConfiguration(dos_, config));
    // The lower-case word did not match and was read as flipped, so the rewrite spells out
    // FLIPSTEREO. It goes into the file that was found, under its own spelling.
    EXPECT_EQ(dir_.read("marvol.ini"), "songs\\\r\ninst\\\r\nFLIPSTEREO\r\n");
}

TEST_F(MarvolIniFiles, UnwritableDirectoryIsReported) {
    dos_.setCurrentDirectory("/proc/self"); // nothing can be created here, even as root
    Configuration config;
    IniError e = readOrCreateConfiguration(dos_, config);
    ASSERT_TRUE(e);
    EXPECT_NE(e->find("MARVOL.INI"), std::string::npos);
}

// A rewrite that fails keeps the old file byte for byte, and the failure is reported as before.
TEST_F(MarvolIniFiles, AFailedRewriteKeepsTheOldFile) {
    const std::string old = "C:\\SONGS\\\r\nC:\\INST\\\r\nNOFLIPSTEREO\r\n";
    Configuration config;
    config.songDirectory = "D:\\OTHER\\";
    config.instrumentDirectory = "D:\\INST\\";
    config.flipStereo = true;
    testing::UnprivilegedAccess::openToAll(dir_.path());
    struct Case {
        const char* what;
        // Presence decides and not the value: a limit of 0 is still a limit, and only the empty
        // optional selects the read-only case.
        std::optional<rlim_t> sizeLimit; // none: the file is read-only instead
    };
    // The new contents take 33 bytes, so a limit of 10 stops the write partway and 0 stops it at
    // the first byte. The read-only case comes last because each pass starts by writing the old
    // file again.
    const Case cases[] = {{"a full disk", 10}, {"ulimit -f 0", 0}, {"a read-only file", {}}};
    for (const Case& c : cases) {
        dir_.write("MARVOL.INI", old);
        std::filesystem::permissions(dir_.file("MARVOL.INI"),
                                     c.sizeLimit ? std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write
                                                 : std::filesystem::perms::owner_read);
        IniError e;
        if (c.sizeLimit) {
            const testing::FileSizeLimit limit(*c.sizeLimit);
            e = writeConfiguration(dos_, config);
        } else {
            // Root ignores permission bits, so without giving up that privilege the read-only file
            // could be written and nothing would fail.
            const testing::UnprivilegedAccess unprivileged;
            e = writeConfiguration(dos_, config);
        }
        ASSERT_TRUE(e) << c.what;
        // Only the start of the message is compared; the error number after it is left open, since
        // the causes differ.
        EXPECT_EQ(e->rfind("MARVOL.INI: cannot write it (DOS error ", 0), 0u) << *e;
        EXPECT_EQ(dir_.read("MARVOL.INI"), old) << c.what;
        // Counts the directory's entries. One means that just MARVOL.INI is there and the failed
        // write left no partial file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1)
            << c.what << ": nothing left beside it";
    }
}
} // namespace
} // namespace marvolt
