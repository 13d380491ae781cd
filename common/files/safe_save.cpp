// Write to a temporary file, flush, rename over the target.
#include "common/files/safe_save.h"

#include <unistd.h>

#include <cstdio>

#include "platform/dos/dos_file.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/search_rec.h"

namespace marvolt {

namespace {

constexpr unsigned kNameAttempts = 64;
constexpr unsigned kNameSpace = 0x100000; // five hex digits

// Removes the temporary file on every way out, unless it was renamed into place.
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

// An 8.3 name in `directory` that no file has yet; "" when none was found.
std::string freeTemporaryName(const pc::Dos& dos, const std::string& directory) {
    const unsigned base = static_cast<unsigned>(::getpid()) * 131u;
    for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "~FI%05X.TMP", (base + attempt) % kNameSpace);
        const std::string candidate = directory + name;
        if (!exists(dos, candidate)) return candidate;
    }
    return {};
}

// A rename would replace even a read-only file; DOS refuses to overwrite one, and so do we.
pc::DosError checkTargetWritable(pc::Dos& dos, const std::string& path) {
    pc::File target(dos);
    const pc::DosError e = target.open(path, pc::OpenMode::Write);
    if (e == pc::FileNotFound) return pc::Ok; // the rename creates it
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

pc::DosError replaceFileSafely(pc::Dos& dos, const std::string& path,
                               std::span<const uint8_t> bytes) {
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
