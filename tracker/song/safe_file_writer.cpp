// Write to a temporary file, flush, rename over the target.
#include "tracker/song/safe_file_writer.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/dos/dos_file.h"
#include "platform/dos/dos_path.h"

namespace marvolt {

namespace {

constexpr int kNameAttempts = 64;

// The temporary file is removed when it goes out of scope, unless it was renamed into place.
class TemporaryFile {
  public:
    TemporaryFile(pc::Dos& dos, std::string path) : dos_(dos), path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) (void)dos_.remove(path_);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    void keep() { kept_ = true; }

  private:
    pc::Dos& dos_;
    std::string path_;
    bool kept_ = false;
};

bool exists(const pc::Dos& dos, const std::string& path) {
    pc::SearchRec rec;
    return dos.findFirst(path, pc::kAttrAnyFile, rec) == pc::Ok;
}

// A DOS-style name beside the target that no file has yet; "" when none was found.
std::string freeTemporaryName(const pc::Dos& dos, const std::string& directory) {
    static std::atomic<unsigned> counter{0};
    const unsigned base = static_cast<unsigned>(::getpid()) * 131u;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "~MV%05X.TMP", (base + counter++) & 0xFFFFFu);
        const std::string candidate = directory + name;
        if (!exists(dos, candidate)) return candidate;
    }
    return {};
}

// An existing target that cannot be written is refused as DOS would refuse to overwrite it.
pc::DosError checkTargetWritable(pc::Dos& dos, const std::string& path) {
    pc::File target(dos);
    const pc::DosError e = target.open(path, pc::OpenMode::Write);
    if (e == pc::FileNotFound || e == pc::PathNotFound) return pc::Ok; // created by the rename
    return e;
}

pc::DosError writeAll(pc::File& file, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return pc::Ok;
    size_t written = 0;
    const pc::DosError e = file.write(bytes.data(), bytes.size(), written);
    if (e != pc::Ok) return e;
    return written == bytes.size() ? pc::Ok : pc::DiskWriteError;
}

} // namespace

pc::DosError saveFileSafely(pc::Dos& dos, const std::string& path, std::span<const uint8_t> bytes) {
    if (pc::DosError e = checkTargetWritable(dos, path); e != pc::Ok) return e;
    std::string directory, name, ext;
    pc::splitPath(path, directory, name, ext);
    std::string tempPath = freeTemporaryName(dos, directory);
    if (tempPath.empty()) return pc::AccessDenied;
    TemporaryFile temp(dos, std::move(tempPath));

    pc::File out(dos);
    if (pc::DosError e = out.create(temp.path()); e != pc::Ok) {
        temp.keep(); // nothing was created
        return e;
    }
    if (pc::DosError e = writeAll(out, bytes); e != pc::Ok) return e;
    if (pc::DosError e = out.flush(); e != pc::Ok) return e;
    if (pc::DosError e = out.close(); e != pc::Ok) return e;
    if (pc::DosError e = dos.rename(temp.path(), path); e != pc::Ok) return e;
    temp.keep();
    return pc::Ok;
}

} // namespace marvolt
