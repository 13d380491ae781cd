// The song layer's name for the common safe save.
#include "tracker/song/safe_file_writer.h"

#include "common/files/safe_save.h"

namespace marvolt {

pc::DosError saveFileSafely(pc::Dos& dos, const std::string& path, std::span<const uint8_t> bytes) {
    return replaceFileSafely(dos, path, bytes);
}

} // namespace marvolt
