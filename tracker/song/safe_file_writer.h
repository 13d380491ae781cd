// Replacing a file without ever leaving it half written: the bytes go to a temporary file in
// the same directory, are flushed to the disk, and the temporary file is renamed over the
// target. A failed save leaves the old file as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/dos/dos.h"

namespace marvolt {

// `path` is a DOS path. Returns Ok, or the DOS code of the step that failed (for example 5 for
// a read-only file or directory, 101 for a full disk).
pc::DosError saveFileSafely(pc::Dos& dos, const std::string& path, std::span<const uint8_t> bytes);

} // namespace marvolt
