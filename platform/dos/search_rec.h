// File attributes and the record a directory search fills in (FindFirst / FindNext).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolumeId = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;
inline constexpr uint8_t kAttrAnyFile = 0x3F;

class Dos;

// One directory entry as DOS reports it: size clamped to 32 bits, time in the packed DOS
// format (date in the high word, time in the low word, two-second steps).
struct DirEntry {
    std::string name; // the host name as it is, even when longer than 8.3
    uint8_t attr = 0;
    uint32_t size = 0;
    uint32_t time = 0;
};

struct SearchRec : DirEntry {
  private:
    friend class Dos;
    std::vector<DirEntry> pending_; // the matches after this one, in search order
    size_t next_ = 0;
};

} // namespace pc
