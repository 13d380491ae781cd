// The DOS of one emulated machine: current directory, environment, command line, open files,
// directory search and the DOS time of day. Every path is a DOS path (see dos_path.h).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_error.h"
#include "platform/dos/search_rec.h"
#include "platform/dos/unique_fd.h"

namespace pc {

using FileHandle = uint16_t;

enum class OpenMode : uint8_t { Read, Write, ReadWrite };

// The DOS time of day (function 2Ch/2Dh).
struct DosTime {
    uint8_t hours = 0;
    uint8_t minutes = 0;
    uint8_t seconds = 0;
    uint8_t hundredths = 0;
};

class Dos {
  public:
    // FILES=20: the handle table has 20 entries, of which DOS keeps 0..4 for the standard
    // devices, so a program can hold 15 files open at once.
    static constexpr size_t kHandleTableSize = 20;
    static constexpr FileHandle kFirstFileHandle = 5;

    Dos(); // the current directory starts as the process's working directory
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;
    Dos(Dos&&) = delete;
    Dos& operator=(Dos&&) = delete;

    // Current directory, as a host absolute path.
    const std::string& currentDirectory() const { return currentDirectory_; }
    void setCurrentDirectory(const std::string& hostPath);

    // Environment: names are case-insensitive and kept upper-cased.
    void loadHostEnvironment();
    void setEnv(const std::string& name, const std::string& value);
    void unsetEnv(const std::string& name);
    std::optional<std::string> getEnv(const std::string& name) const;
    const std::map<std::string, std::string>& environment() const { return environment_; }

    // Command line: ParamCount and ParamStr; parameter 0 is the program's name.
    void setArgs(std::vector<std::string> params) { params_ = std::move(params); }
    void setProgramName(std::string name) { programName_ = std::move(name); }
    int paramCount() const { return static_cast<int>(params_.size()); }
    std::string paramStr(int index) const; // "" outside 0..paramCount()

    // Paths. hostPath finds each component case-insensitively when its exact spelling does not
    // exist and keeps missing ones as given, so new files are created with the program's name.
    std::string hostPath(const std::string& dosPath) const;
    // FExpand without touching the disk: host absolute, '/' separators, a trailing separator
    // kept. Programs append "SONG\" and such to its directory part; hostPath accepts that.
    std::string fullPath(const std::string& dosPath) const;

    // Files. A short write means the disk is full: DiskWriteError, with `written` the part
    // that fit. A read that reaches the end is Ok with `got` short, as DOS reports it. Only
    // regular files open or are created over: a directory, a FIFO or a device is AccessDenied
    // at once, without waiting for anything.
    DosError open(const std::string& path, OpenMode mode, FileHandle& h);
    DosError create(const std::string& path, FileHandle& h); // create or truncate, read-write
    DosError read(FileHandle h, void* buf, size_t n, size_t& got);
    DosError write(FileHandle h, const void* buf, size_t n, size_t& written);
    DosError seek(FileHandle h, uint32_t pos);
    DosError size(FileHandle h, uint32_t& out);
    DosError position(FileHandle h, uint32_t& out);
    DosError flush(FileHandle h);
    DosError close(FileHandle h);
    DosError rename(const std::string& from, const std::string& to); // replaces `to`
    DosError remove(const std::string& path);
    size_t openFileCount() const;

    // Directory search. An entry is found when its attributes other than archive and
    // read-only are all in attrMask. No match: NoMoreFiles; no such directory: PathNotFound.
    DosError findFirst(const std::string& pattern, uint8_t attrMask, SearchRec& rec) const;
    DosError findNext(SearchRec& rec) const;

    // DOS clock: function 2Dh; false (AL = FFh) for an impossible time. Only this machine's
    // clock moves; the host's stays as it is.
    bool setDosTime(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths);
    DosTime dosTime() const;

  private:
    struct OpenFile {
        UniqueFd fd;
        OpenMode mode = OpenMode::Read;
    };

    DosError openHost(const std::string& path, int flags, OpenMode mode, FileHandle& h);
    OpenFile* file(FileHandle h);
    std::optional<FileHandle> freeHandle() const;

    std::string currentDirectory_;
    std::map<std::string, std::string> environment_;
    std::vector<std::string> params_;
    std::string programName_;
    std::array<std::optional<OpenFile>, kHandleTableSize> files_{};
    int32_t clockOffsetCentiseconds_ = 0; // DOS time minus host local time, within one day
};

} // namespace pc
