// FIB bank files on disk: probing, reading entries, creating, appending and replacing. Paths
// are DOS paths, found with the DOS layer's case-insensitive rules. Every change is written to
// a temporary file beside the bank and renamed over it, with exactly the bytes that writing in
// place would leave.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/instruments/fib_layout.h"
#include "common/instruments/file_result.h"
#include "common/instruments/instrument.h"
#include "platform/dos/dos.h"

namespace marvolt {

class DosFileReader;

struct FibProbe {
    std::optional<FibHeader> bank; // empty: the file is no bank (or could not be read)
    FileResult result;             // Failed when the file could not be opened or read
};

struct FibContents {
    FibHeader header;
    std::vector<DiskInstrument> entries; // entries 1..header.present
    std::string note;                    // "bank ends after N instruments" when cut short
    FileResult result;
};

// Whether the file is a bank under the caller's size rule, and its count.
FibProbe probeFib(pc::Dos& dos, const std::string& path, FibSizeRule rule);
// The same on a file that is open already; `path` names it in messages.
FibProbe probeFib(DosFileReader& file, const std::string& path, FibSizeRule rule);
// Every entry that is there, read in one go.
FibContents loadFib(pc::Dos& dos, const std::string& path, FibSizeRule rule);
// Entry `entry` (1-based) of the bank.
InstrumentRead readFibEntry(pc::Dos& dos, const std::string& path, uint32_t entry);

// A new empty bank of 10 bytes; an existing file is replaced.
FileResult createFib(pc::Dos& dos, const std::string& path);
// Adds the record as entry C + 1. Skipped for a bank of 64000 entries or more; Failed for a
// file that is no bank or whose count runs past its entries (appending would leave a gap).
FileResult appendFibEntry(pc::Dos& dos, const std::string& path, const DiskInstrument& record);
// Writes the record over entry `entry`. Refused as appendFibEntry is, and for an entry number
// outside 1..C.
FileResult replaceFibEntry(pc::Dos& dos, const std::string& path, uint32_t entry,
                           const DiskInstrument& record);

// The note of a bank whose count runs past its data.
std::string fibEndsEarlyText(uint16_t present);

} // namespace marvolt
