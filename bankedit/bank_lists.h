// The bank editor's three lists: the single-instrument files and the banks of the current
// directory, and the entries of the selected bank. Files are kept by their whole host name,
// however long, so every operation opens the file that was listed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/instruments/fib_layout.h"
#include "common/instruments/file_result.h"
#include "common/instruments/instrument.h"
#include "common/textui/text_screen.h"
#include "platform/dos/dos.h"
#include "platform/dos/heap_list.h"

namespace marvolt::bankedit {

struct InstrumentFileNode {
    std::string hostName;
    FixedText<27> longName = blankText<27>();
    uint16_t sum = 0;
};

struct BankNode {
    std::string hostName;
    Text description; // "FIB with " + count + " instruments"
    Text baseName;    // the name's characters before the dot, at most 8
    FibHeader header;
};

struct BankEntryNode {
    FixedText<12> dosName = blankText<12>();
    FixedText<27> longName = blankText<27>();
    uint32_t index = 0; // 1-based, in the bank
    uint16_t sum = 0;
};

// Heap bytes per node, as the records take them: names with their length bytes, numbers, and
// two far links.
inline constexpr size_t kLinkBytes = 2 * 4;
inline constexpr size_t kInstrumentNodeBytes = 13 + 28 + 5 + kLinkBytes;
inline constexpr size_t kBankNodeBytes = 13 + 28 + 9 + 2 + kLinkBytes;
inline constexpr size_t kBankEntryNodeBytes = 13 + 28 + 2 + 5 + kLinkBytes;

using InstrumentFileList = pc::HeapList<InstrumentFileNode>;
using BankList = pc::HeapList<BankNode>;
using BankContents = pc::HeapList<BankEntryNode>;

Text bankDescription(uint16_t count);
Text baseNameOf(const std::string& fileName);

struct ScanReport {
    pc::DosError searchError = pc::Ok; // the search failed at once (not for an empty directory)
    bool outOfMemory = false;          // the lists hold the files found until memory ran out
};

// Lists "*.*" of the current directory with the archive attribute, in search order: files of
// exactly 50 bytes as instruments, banks under the bank editor's size rule when `banks` is
// given. Files that cannot be read are left out.
ScanReport scanDirectory(pc::Dos& dos, InstrumentFileList& instruments, BankList* banks);

struct ContentsReport {
    FileResult result; // the bank could not be read
    FibHeader header;  // as the bank is now
    Text note;         // "bank ends after N instruments" for a bank cut short
    bool outOfMemory = false;
};

// The entries of the bank that are there, replacing what `contents` held.
ContentsReport loadBankContents(pc::Dos& dos, const BankNode& bank, BankContents& contents);

} // namespace marvolt::bankedit
