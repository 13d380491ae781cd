// DOS error codes as the programs see them, and how host errno values become them.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

// Unscoped on purpose: a code is passed on as a plain 16-bit number (error reports add to it).
enum DosError : uint16_t {
    Ok = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    InsufficientMemory = 8,
    InvalidAccess = 12,
    InvalidDrive = 15,
    NotSameDevice = 17,
    NoMoreFiles = 18,
    WriteFault = 29,
    ReadFault = 30,
    DiskFull = 39,
    DiskReadError = 100,  // the runtime's "read past end"
    DiskWriteError = 101, // the runtime's short write: the disk is full
    DriveNotReady = 152,
};

// Maps a host errno. With the host path that failed, a missing file whose directory is
// missing too becomes PathNotFound, as DOS tells the two apart.
DosError fromErrno(int errnoValue, const std::string& hostPath = {});

} // namespace pc
