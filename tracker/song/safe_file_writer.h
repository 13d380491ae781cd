// Replacing a file without ever leaving it half written: the bytes go to a new version beside
// the target, are flushed to the disk, and the new version is renamed over the target. A failed
// save leaves the old file as it was; a symlink stays a link to the replaced file, and the file
// keeps its permission bits.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos/dos.h"

namespace marvolt {

// `path` is a DOS path. Returns Ok, or the DOS code of the step that failed (5 for a read-only
// file or directory, 3 for a missing directory, 101 for a full disk).
pc::DosError saveFileSafely(pc::Dos& dos, const std::string& path, std::span<const uint8_t> bytes);

} // namespace marvolt
