// Open, size, read up to a count; the file closes by scope.
#include "common/textui/file_start.h"

#include <algorithm>

#include "platform/dos/dos_file.h"

namespace marvolt {

FileStart readFileStart(pc::Dos& dos, const std::string& path, size_t maxBytes) {
    FileStart result;
    pc::File file(dos);
    result.openError = file.open(path, pc::OpenMode::Read);
    if (result.openError != pc::Ok) return result;
    uint32_t size = 0;
    if (file.size(size) != pc::Ok) size = 0;
    result.bytes.resize(std::min<size_t>(size, maxBytes));
    size_t got = 0;
    if (!result.bytes.empty() && file.read(result.bytes.data(), result.bytes.size(), got) != pc::Ok)
        got = 0;
    if (got < result.bytes.size()) { // a file that cannot be read whole is as long as what came
        result.bytes.resize(got);
        size = static_cast<uint32_t>(got);
    }
    result.size = size;
    return result;
}

} // namespace marvolt
