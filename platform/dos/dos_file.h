// One open DOS file that closes itself, and reading a whole file up to a size limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace pc {

// A DOS handle owned like a host descriptor in UniqueFd: closed when dropped, movable, and
// closable early to hear what the close reports.
class File {
  public:
    explicit File(Dos& dos) : dos_(&dos) {}
    ~File() { reset(); }
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Any file held before is closed first.
    DosError open(const std::string& path, OpenMode mode);
    DosError create(const std::string& path); // create or truncate, read-write

    bool isOpen() const { return open_; }
    FileHandle handle() const { return handle_; }

    // As Dos::read and Dos::write: a short read at the end is Ok with `got` short.
    DosError read(void* buffer, size_t count, size_t& got);
    DosError write(const void* buffer, size_t count, size_t& written);
    DosError seek(uint32_t position);
    DosError size(uint32_t& out);
    DosError position(uint32_t& out);
    DosError flush();
    // Closes now and reports DOS's answer; closing a file that is not open is InvalidHandle.
    DosError close();

  private:
    void reset();

    Dos* dos_;
    FileHandle handle_ = 0;
    bool open_ = false;
};

struct WholeFile {
    DosError error = Ok; // InsufficientMemory: the file is larger than the limit
    uint32_t size = 0;   // as DOS reported it, also when larger than the limit
    std::vector<uint8_t> bytes;
};

// Opens, checks the size against `limitBytes` before allocating, reads and closes. A file
// that shrinks while it is read is returned as it now is.
WholeFile readWholeFile(Dos& dos, const std::string& path, size_t limitBytes);

} // namespace pc
