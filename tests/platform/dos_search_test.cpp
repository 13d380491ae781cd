// Directory search: wildcards, attribute masks, order, DOS time stamps and error codes.
#include "tests/platform/dos_scratch_dir.h"

#include "platform/dos/wildcard.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace pc::testing {
namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(WildcardTest, DosRules) {
    const WildcardCase cases[] = {
        {"*.*", "demo.mvt", true},
        {"*.*", "noext", true},
        {"*.*", ".", true},
        {"*.*", "a.b.c", true},
        {"*.MVT", "demo.mvt", true},
        {"*.MVT", "demo.mvt.bak", false},
        {"*.MVT", "my.song.mvt", true},
        {"*.MVT", "noext", false},
        {"*", "alpha.mvt", true},
        {"A*", "alpha.mvt", true},
        {"A*", "banana", false},
        {"A*.*", "Alpha", true},
        {"?.MVT", "a.mvt", true},
        {"?.MVT", "ab.mvt", false},
        {"A?C", "abc", true},
        {"A?C", "ac", false},
        {"DEMO????.MVT", "demo.mvt", true},
        {"DEMO????.MVT", "demo12345.mvt", false},
        {"*.?", "file.c", true},
        {"*.?", "file", true},
        {"MARVOL.INI", "marvol.ini", true},
        {"MARVOL.INI", "marvol.ini2", false},
        {"noext", "NOEXT", true},
        {"noext", "noext.txt", false},
        {"*.", "noext", true},
        {"*.", "demo.mvt", false},
        {"", "a", false},
    };
    for (const WildcardCase& c : cases)
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

using DosSearch = ScratchDirTest;

struct Found {
    DosError first = Ok;
    std::vector<std::string> entries; // "name attr-in-hex"
};

Found searchAll(Dos& dos, const std::string& pattern, uint8_t mask) {
    Found found;
    SearchRec rec;
    found.first = dos.findFirst(pattern, mask, rec);
    for (DosError e = found.first; e == Ok; e = dos.findNext(rec)) {
        char attr[8];
        std::snprintf(attr, sizeof attr, "%02X", rec.attr);
        found.entries.push_back(rec.name + " " + attr);
    }
    return found;
}

struct ListingCase {
    const char* pattern;
    uint8_t mask;
    DosError first;
    std::vector<std::string> entries;
};

TEST_F(DosSearch, MaskPatternAndOrder) {
    for (const char* name :
         {"b.mvt", "A.MVT", "c.txt", "noext", ".hidden", "ro.txt", "LongHostFileName.Extension"})
        makeFile(name);
    makeDir("sub");
    ASSERT_EQ(::chmod(at("ro.txt").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0644), 0);

    const std::vector<std::string> files = {"A.MVT 20", "b.mvt 20",
                                            "c.txt 20", "LongHostFileName.Extension 20",
                                            "noext 20", "ro.txt 21"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> all = files;
        all.insert(all.end(), extra.begin(), extra.end());
        std::sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
            std::string ua = a, ub = b;
            for (char& c : ua) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            for (char& c : ub) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return ua < ub;
        });
        return all;
    };
    const ListingCase cases[] = {
        {"*.*", kAttrArchive, Ok, files},
        {"*", kAttrArchive, Ok, files},
        {"*.MVT", kAttrArchive, Ok, {"A.MVT 20", "b.mvt 20"}},
        {"NOEXT", kAttrArchive, Ok, {"noext 20"}},
        {"*.*", kAttrDirectory, Ok, with({". 10", ".. 10", "sub 10"})},
        {"*.*", kAttrArchive | kAttrHidden, Ok, with({".hidden 22"})},
        {"*.*", kAttrSystem, Ok, with({"pipe 04"})},
        {"*.*", kAttrAnyFile, Ok, with({". 10", ".. 10", ".hidden 22", "pipe 04", "sub 10"})},
        {"SUB", kAttrArchive, NoMoreFiles, {}},
        {"*.XYZ", kAttrAnyFile, NoMoreFiles, {}},
        {"NODIR\\*.*", kAttrAnyFile, PathNotFound, {}},
        {"c.txt\\*.*", kAttrAnyFile, PathNotFound, {}},
    };
    for (const ListingCase& c : cases) {
        const Found found = searchAll(dos_, c.pattern, c.mask);
        EXPECT_EQ(found.first, c.first) << c.pattern << " mask " << int(c.mask);
        EXPECT_EQ(found.entries, c.entries) << c.pattern << " mask " << int(c.mask);
    }
}

TEST_F(DosSearch, DirectoryPartIsFoundIgnoringCaseWithEitherSeparator) {
    makeFile("song/Inner/demo.mvt", "xyz");
    std::string driveRoot = "C:" + root_;
    std::replace(driveRoot.begin(), driveRoot.end(), '/', '\\');
    for (const std::string& pattern :
         {std::string("SONG\\INNER\\*.MVT"), std::string("song/inner\\DEMO.MVT"),
          driveRoot + "\\Song\\inner\\*.*", root_ + "/SONG/INNER/*.MVT"}) {
        SearchRec rec;
        ASSERT_EQ(dos_.findFirst(pattern, kAttrArchive, rec), Ok) << pattern;
        EXPECT_EQ(rec.name, "demo.mvt");
        EXPECT_EQ(rec.size, 3u);
        EXPECT_EQ(dos_.findNext(rec), NoMoreFiles);
        EXPECT_EQ(dos_.findNext(rec), NoMoreFiles); // stays at the end
    }
}

TEST_F(DosSearch, PlainNameWithoutDirectoryLooksInTheCurrentDirectory) {
    makeFile("marvol.ini");
    SearchRec rec;
    ASSERT_EQ(dos_.findFirst("MARVOL.INI", kAttrArchive, rec), Ok);
    EXPECT_EQ(rec.name, "marvol.ini"); // the host's spelling, for the program to open again
}

TEST_F(DosSearch, TheRootHasNoDotEntries) {
    const Found found = searchAll(dos_, "C:\\*.*", kAttrDirectory);
    ASSERT_EQ(found.first, Ok);
    EXPECT_EQ(std::count(found.entries.begin(), found.entries.end(), ". 10"), 0);
    EXPECT_EQ(std::count(found.entries.begin(), found.entries.end(), ".. 10"), 0);
}

uint32_t packed(int year, int month, int day, int hour, int minute, int second) {
    const uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | month << 5 | day);
    return date << 16 | static_cast<uint32_t>(hour << 11 | minute << 5 | second / 2);
}

void setLocalMtime(const std::string& path, int year, int month, int day, int hour, int minute,
                   int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(DosSearch, TimeIsPackedDosLocalTimeClampedToItsRange) {
    makeFile("then.mvt");
    makeFile("early.mvt");
    setLocalMtime(at("then.mvt"), 2001, 2, 3, 4, 5, 7);
    setLocalMtime(at("early.mvt"), 1975, 6, 1, 12, 0, 0);
    SearchRec rec;
    ASSERT_EQ(dos_.findFirst("THEN.MVT", kAttrArchive, rec), Ok);
    EXPECT_EQ(rec.time, packed(2001, 2, 3, 4, 5, 6));
    ASSERT_EQ(dos_.findFirst("EARLY.MVT", kAttrArchive, rec), Ok);
    EXPECT_EQ(rec.time, packed(1980, 1, 1, 0, 0, 0));
}

} // namespace
} // namespace pc::testing
