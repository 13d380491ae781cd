// The FIB bank layout, as pure checks and edits over bytes:
//
//   offset        size     field
//   0             4        magic "FIB" F4h
//   4             2        instrument count C, little-endian
//   6             50 x C   entries 1..C; entry i starts at 50 x i - 44
//   6 + 50 x C    4        trailer "FIB" F4h
//
// A bank of C instruments is 10 + 50 x C bytes. Offsets are 32-bit: entry 1312 lies past 64 KiB.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/instruments/instrument.h"

namespace marvolt {

inline constexpr std::array<uint8_t, 4> kFibMagic = {'F', 'I', 'B', 0xF4};
inline constexpr uint32_t kFibHeaderBytes = 6; // magic and count
inline constexpr uint32_t kFibCountOffset = 4;
inline constexpr uint32_t kFibTrailerBytes = 4;
inline constexpr uint32_t kFibEntryBytes = 50;
inline constexpr uint32_t kInstrumentFileBytes = 50; // a single-instrument file, by size alone
inline constexpr uint16_t kFibFullCount = 64000;     // banks this full take no more changes

constexpr uint32_t fibEntryOffset(uint32_t entry) { // entry 1..65535
    return kFibEntryBytes * entry - 44;
}
constexpr uint32_t fibFileSize(uint32_t count) {
    return kFibHeaderBytes + kFibEntryBytes * count + kFibTrailerBytes;
}

constexpr bool isInstrumentFileSize(uint32_t fileSize) {
    return fileSize == kInstrumentFileBytes;
}

// Which sizes a caller accepts as a bank before looking at the magic.
enum class FibSizeRule : uint8_t {
    Tracker,    // the instrument browser: more than 50 bytes
    BankEditor, // exactly 10 bytes (an empty bank) or more than 50
};

bool fibSizeAccepted(uint32_t fileSize, FibSizeRule rule);

struct FibHeader {
    uint16_t count = 0;   // as stored; not held against the size
    uint16_t present = 0; // entries whose 50 bytes all lie before the trailer (at most count)
    bool complete() const { return present == count; }
    bool operator==(const FibHeader&) const = default;
};

// The one bank check: size rule, magic at the start and at the end. `head` holds the file's
// first bytes (6 are used), `tail` its last bytes (4 are used); either may be shorter.
std::optional<FibHeader> checkFib(uint32_t fileSize, std::span<const uint8_t> head,
                                  std::span<const uint8_t> tail, FibSizeRule rule);
// The same over a whole file in memory.
std::optional<FibHeader> checkFib(std::span<const uint8_t> file, FibSizeRule rule);

// Entries 1..n from the bytes that follow the count (file offset 6 on); n is cut to the
// whole records there.
std::vector<DiskInstrument> decodeFibEntries(std::span<const uint8_t> entryBytes, size_t n);

// A complete bank of these entries. An empty span gives the 10-byte empty bank.
std::vector<uint8_t> encodeFib(std::span<const DiskInstrument> entries);

// Why an edit of a bank in memory changed nothing.
enum class FibEditRefusal : uint8_t {
    None,
    NotABank,    // fails the bank check with the bank editor's size rule
    EndsEarly,   // the count runs past the entries that are there
    Full,        // the count is 64000 or more
    NoSuchEntry, // replace: the entry number is not 1..count
};

// The bytes an in-place append leaves: the record at 6 + 50 x C over the old trailer, the
// trailer behind it, C + 1 at offset 4. Any bytes past the new trailer stay as they were.
FibEditRefusal appendToFib(std::vector<uint8_t>& file, const DiskInstrument& record);
// The bytes an in-place replace leaves: the record at 50 x entry - 44; count and trailer stay.
FibEditRefusal replaceInFib(std::vector<uint8_t>& file, uint32_t entry,
                            const DiskInstrument& record);

} // namespace marvolt
