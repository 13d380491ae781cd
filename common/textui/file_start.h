// Reads the first bytes of a file and tells its whole size, so that an editor can refuse a
// file that is too short with its real length.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace marvolt {

struct FileStart {
    pc::DosError openError = pc::Ok; // not Ok: the file could not be opened
    uint32_t size = 0;               // the whole file; a failed read counts what was got
    std::vector<uint8_t> bytes;      // at most the asked-for count
};

FileStart readFileStart(pc::Dos& dos, const std::string& path, size_t maxBytes);

} // namespace marvolt
