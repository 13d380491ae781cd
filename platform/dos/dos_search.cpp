// FindFirst / FindNext over a host directory: attributes, wildcards and a stable order.
#include "platform/dos/dos.h"

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/wildcard.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

namespace {

// Attributes that never keep an entry out of a search.
constexpr uint8_t kAlwaysAllowed = kAttrArchive | kAttrReadOnly;

constexpr int kDosEpochYear = 1980;
constexpr int kDosLastYear = kDosEpochYear + 127;

uint32_t packDate(int year, int month, int day) {
    return static_cast<uint32_t>((year - kDosEpochYear) << 9 | month << 5 | day);
}

uint32_t packTime(int hours, int minutes, int seconds) {
    return static_cast<uint32_t>(hours << 11 | minutes << 5 | seconds / 2);
}

// Date in the high word (year since 1980, month, day), time in the low word (hours, minutes,
// seconds / 2); dates outside 1980..2107 are clamped to the nearest one DOS can hold.
uint32_t packDosTime(time_t hostTime) {
    std::tm t{};
    ::localtime_r(&hostTime, &t);
    const int year = t.tm_year + 1900;
    if (year < kDosEpochYear) return packDate(kDosEpochYear, 1, 1) << 16 | packTime(0, 0, 0);
    if (year > kDosLastYear) return packDate(kDosLastYear, 12, 31) << 16 | packTime(23, 59, 59);
    const int seconds = t.tm_sec > 59 ? 59 : t.tm_sec; // a leap second
    return packDate(year, t.tm_mon + 1, t.tm_mday) << 16 | packTime(t.tm_hour, t.tm_min, seconds);
}

bool isHidden(const std::string& name) {
    return name.front() == '.' && name != "." && name != "..";
}

// Read-only when this process may not write it, or nobody may (which also holds for root).
bool isReadOnly(int dirFd, const std::string& name, const struct stat& st) {
    const bool noWriteBits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return noWriteBits || ::faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS) != 0;
}

uint8_t attributesOf(int dirFd, const std::string& name, const struct stat& st) {
    uint8_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr = kAttrDirectory;
    else if (S_ISREG(st.st_mode))
        attr = kAttrArchive;
    else
        attr = kAttrSystem; // devices, pipes, sockets: nothing a program should open blindly
    if (isHidden(name)) attr |= kAttrHidden;
    if (!S_ISDIR(st.st_mode) && isReadOnly(dirFd, name, st)) attr |= kAttrReadOnly;
    return attr;
}

bool fitsMask(uint8_t attr, uint8_t attrMask) {
    return (attr & ~(kAlwaysAllowed | attrMask)) == 0;
}

struct SearchTarget {
    std::string directory; // host path
    std::string namePattern;
};

SearchTarget targetOf(const Dos& dos, const std::string& pattern) {
    std::string dir, name, ext;
    splitPath(pattern, dir, name, ext);
    return {dos.hostPath(dir), name + ext};
}

class DirectoryStream {
  public:
    explicit DirectoryStream(const std::string& path) : dir_(::opendir(path.c_str())) {}
    ~DirectoryStream() {
        if (dir_ != nullptr) ::closedir(dir_);
    }
    DirectoryStream(const DirectoryStream&) = delete;
    DirectoryStream& operator=(const DirectoryStream&) = delete;

    bool isOpen() const { return dir_ != nullptr; }
    int fd() const { return ::dirfd(dir_); }
    const dirent* next() { return ::readdir(dir_); }

  private:
    DIR* dir_ = nullptr;
};

std::vector<DirEntry> matchingEntries(DirectoryStream& dir, const SearchTarget& target,
                                      uint8_t attrMask) {
    const bool isRoot = target.directory == "/";
    std::vector<DirEntry> found;
    while (const dirent* entry = dir.next()) {
        const std::string name = entry->d_name;
        if (isRoot && (name == "." || name == "..")) continue; // DOS roots have neither
        if (!matchesWildcard(target.namePattern, name)) continue;
        struct stat st {};
        if (::fstatat(dir.fd(), name.c_str(), &st, 0) != 0) continue; // a dangling link
        const uint8_t attr = attributesOf(dir.fd(), name, st);
        if (!fitsMask(attr, attrMask)) continue;
        constexpr off_t kMaxSize = std::numeric_limits<uint32_t>::max();
        const uint32_t size = static_cast<uint32_t>(std::min<off_t>(st.st_size, kMaxSize));
        found.push_back({name, attr, size, packDosTime(st.st_mtime)});
    }
    std::sort(found.begin(), found.end(),
              [](const DirEntry& a, const DirEntry& b) { return lessIgnoreCase(a.name, b.name); });
    return found;
}

} // namespace

// The volume bit in a mask is accepted and ignored: the emulated drive has no label.
DosError Dos::findFirst(const std::string& pattern, uint8_t attrMask, SearchRec& rec) const {
    rec = SearchRec{};
    const SearchTarget target = targetOf(*this, pattern);
    struct stat st {};
    if (::stat(target.directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return PathNotFound;
    DirectoryStream dir(target.directory);
    if (!dir.isOpen()) return fromErrno(errno);
    rec.pending_ = matchingEntries(dir, target, attrMask);
    return findNext(rec);
}

DosError Dos::findNext(SearchRec& rec) const {
    if (rec.next_ >= rec.pending_.size()) return NoMoreFiles;
    static_cast<DirEntry&>(rec) = rec.pending_[rec.next_++];
    return Ok;
}

} // namespace pc
