// Moving the tracker's Song to and from a song file, with the status messages, the file error
// reports and the chip writes that go with it.
#pragma once
#include <cstddef>
#include <string>

namespace marvolt {

// Replaces the Song with the file's; the outcome is shown on the status line.
void loadSong(const std::string& path);
// Writes the Song; on success `modified` is cleared and "Song saved as " + path is shown. A
// failed save keeps the file that was there and reports through showFileError.
void saveSong(const std::string& path);

// A file above this size is not read (our writer's largest file is 452,834 bytes).
inline constexpr size_t kLargestSongFile = size_t{16} << 20;

} // namespace marvolt
