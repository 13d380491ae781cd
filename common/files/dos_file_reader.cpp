// Offset reads clipped to the file's size.
#include "common/files/dos_file_reader.h"

#include <algorithm>

namespace marvolt {

pc::DosError DosFileReader::open(const std::string& path) {
    size_ = 0;
    if (pc::DosError e = file_.open(path, pc::OpenMode::Read); e != pc::Ok) return e;
    return file_.size(size_);
}

pc::DosError DosFileReader::readAt(uint64_t offset, uint64_t count, std::vector<uint8_t>& out) {
    out.clear();
    if (!file_.isOpen()) return pc::InvalidHandle;
    if (offset >= size_ || count == 0) return pc::Ok;
    out.resize(static_cast<size_t>(std::min<uint64_t>(count, size_ - offset)));
    if (pc::DosError e = file_.seek(static_cast<uint32_t>(offset)); e != pc::Ok) {
        out.clear();
        return e;
    }
    size_t got = 0;
    const pc::DosError e = file_.read(out.data(), out.size(), got);
    out.resize(e == pc::Ok ? got : 0);
    return e;
}

} // namespace marvolt
