// A new version of a host file, written beside the old one and put in its place only when it is
// complete: a failed write, a full disk or a killed program leaves the old file byte for byte.
// A symlink is followed (the file it names is replaced, the link stays a link), and the new
// version keeps the old file's permission bits and, where the host allows it, its owner.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/dos/unique_fd.h"

namespace pc {

class ReplacementFile {
  public:
    // Opens the new version of `path`. nullptr with an errno value in `error` when the path is
    // a directory (EISDIR) or another file that is not a regular one (EINVAL), when an existing
    // file may not be written (EACCES, EROFS, ...), or when nothing can be made beside it.
    static std::unique_ptr<ReplacementFile> open(const std::string& path, int& error);
    ~ReplacementFile(); // unless committed, the new version goes and leaves no trace
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int fd() const { return fd_.get(); }
    // The file that is replaced: `path` with its symlinks followed.
    const std::string& target() const { return target_; }

    // Writes all of `bytes`; 0 or an errno value (EFBIG or ENOSPC for a full disk).
    int write(std::span<const uint8_t> bytes);
    // Flushes the new version to the disk and renames it over the target; 0 or an errno value,
    // and then the target is as it was.
    int commit();

  private:
    ReplacementFile(std::string target, std::string directory) noexcept;
    int openUnnamed();
    int openNamed();
    int name();

    std::string target_;
    std::string directory_;
    std::string tempPath_; // empty while the new version has no name
    UniqueFd fd_;
    bool committed_ = false;
};

// The end of the chain of symlinks that starts at `path`; the last name need not exist.
std::string followSymlinks(const std::string& path);

} // namespace pc
