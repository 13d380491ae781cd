// Reading a file through DOS at chosen offsets, clipped to its size; the file is closed on
// every way out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"

namespace marvolt {

class DosFileReader {
  public:
    explicit DosFileReader(pc::Dos& dos) : file_(dos) {}

    // Opens `path` (a DOS path) for reading and takes its size.
    pc::DosError open(const std::string& path);
    uint32_t size() const { return size_; }

    // The bytes from `offset` on, at most `count` of them: fewer where the file ends, none
    // from an offset at or past the end. Never allocates more than the file holds.
    pc::DosError readAt(uint64_t offset, uint64_t count, std::vector<uint8_t>& out);

  private:
    pc::File file_;
    uint32_t size_ = 0;
};

} // namespace marvolt
