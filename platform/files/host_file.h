// Host files named on a command line: what kind of file a path names, whether two paths name
// the same file, and reading a whole regular file up to a size limit, so that a device, a FIFO
// or a huge file is refused with a reason instead of being read without end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

enum class FileKind : uint8_t { Missing, Regular, Directory, Fifo, Device, Other };

// Symlinks followed; Missing also when the path cannot be looked at.
FileKind fileKind(const std::string& path);
// "a directory", "a FIFO", "a device", "a socket or other special file"; "" for the others.
std::string kindText(FileKind kind);
// Both exist and are one file (the same inode on the same device, by any name or link).
bool sameFile(const std::string& a, const std::string& b);

struct HostFileRead {
    enum class Outcome : uint8_t { Read, OpenFailed, NotRegular, TooLarge, ReadFailed };
    Outcome outcome = Outcome::Read;
    int error = 0;                     // OpenFailed, ReadFailed: the errno value
    FileKind kind = FileKind::Regular; // NotRegular: what it is
    std::vector<uint8_t> bytes;        // Read: the whole file
    bool ok() const { return outcome == Outcome::Read; }
};

// Reads `path` whole when it is a regular file of at most `limitBytes`; never reads more than
// one byte past the limit, whatever the file claims or does meanwhile.
HostFileRead readHostFile(const std::string& path, size_t limitBytes);
// Why the read failed, for "PATH: " + this: "No such file or directory", "Is a directory",
// "not a regular file (a FIFO)", "larger than 16 MiB"; "" after a successful read.
std::string readFailureText(const HostFileRead& read, size_t limitBytes);

} // namespace pc
