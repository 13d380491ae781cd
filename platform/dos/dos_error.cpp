// The errno to DOS error table.
#include "platform/dos/dos_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace pc {

namespace {

struct ErrnoMapping {
    int errnoValue;
    DosError dosError;
};

// errno          DOS code             why
// ENOENT         2 file not found     (3 when the parent directory is missing too)
// ENOTDIR        3 path not found     a directory component is a file
// ENAMETOOLONG   3 path not found     DOS has no better word for an impossible path
// ELOOP          3 path not found     the path cannot be followed
// EMFILE ENFILE  4 too many open files
// EACCES EPERM   5 access denied
// EROFS EISDIR   5 access denied      DOS answers 5 for read-only media and directories
// EBADF          6 invalid handle
// ENOMEM         8 insufficient memory
// EXDEV         17 not same device    rename across file systems
// EIO           29 write fault        the device failed
// ENOMEDIUM    152 drive not ready    removable medium absent
// ENOSPC EDQUOT 101 disk write error  the runtime's code for a write that did not fit
// EFBIG        101 disk write error   the file can grow no more: the same as a full disk
// anything else  5 access denied      the code DOS gives for a refused operation
constexpr ErrnoMapping kErrnoTable[] = {
    {ENOENT, FileNotFound},   {ENOTDIR, PathNotFound},    {ENAMETOOLONG, PathNotFound},
    {ELOOP, PathNotFound},    {EMFILE, TooManyOpenFiles}, {ENFILE, TooManyOpenFiles},
    {EACCES, AccessDenied},   {EPERM, AccessDenied},      {EROFS, AccessDenied},
    {EISDIR, AccessDenied},   {EBADF, InvalidHandle},     {ENOMEM, InsufficientMemory},
    {EXDEV, NotSameDevice},   {EIO, WriteFault},          {ENOMEDIUM, DriveNotReady},
    {ENOSPC, DiskWriteError}, {EDQUOT, DiskWriteError},   {EFBIG, DiskWriteError},
};

bool parentDirectoryExists(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    if (slash == std::string::npos) return true; // relative to a directory that exists
    const std::string parent = slash == 0 ? "/" : hostPath.substr(0, slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

DosError fromErrno(int errnoValue, const std::string& hostPath) {
    for (const ErrnoMapping& m : kErrnoTable) {
        if (m.errnoValue != errnoValue) continue;
        if (m.dosError == FileNotFound && !hostPath.empty() && !parentDirectoryExists(hostPath))
            return PathNotFound;
        return m.dosError;
    }
    return AccessDenied;
}

} // namespace pc
