// The instrument browser's directory scan and bank listing.
#include "tracker/instruments/instrument_browser_list.h"

#include <algorithm>
#include <optional>

#include "common/instruments/fib_file.h"
#include "common/instruments/file_recognition.h"
#include "platform/dos/dos.h"
#include "tracker/song/file_error.h"

namespace marvolt {

namespace {

constexpr size_t kLongNameOffset = 12;

template <size_t N> FixedText<N> fixedFrom(const std::string& text) {
    FixedText<N> out = blankText<N>();
    std::copy_n(text.begin(), std::min(text.size(), N), out.begin());
    return out;
}

FixedText<27> longNameOf(const DiskInstrument& record) {
    FixedText<27> name{};
    std::copy_n(record.begin() + kLongNameOffset, name.size(), name.begin());
    return name;
}

FixedText<12> dosNameOf(const DiskInstrument& record) {
    FixedText<12> name{};
    std::copy_n(record.begin(), name.size(), name.begin());
    return name;
}

// The entry a directory file gives, if it is listed at all.
std::optional<BrowserEntry> listedFile(pc::Dos& dos, const std::string& directory,
                                       const pc::SearchRec& rec) {
    if (rec.size < kInstrumentFileBytes) return std::nullopt; // neither kind is that small
    const RecognizedFile file = recognizeFile(dos, directory + rec.name, FibSizeRule::Tracker);
    BrowserEntry entry{.hostName = rec.name, .dosName = fixedFrom<12>(rec.name)};
    switch (file.kind) {
    case FileKind::Instrument:
        entry.kind = BrowserEntryKind::InstrumentFile;
        entry.longName = longNameOf(file.record);
        return entry;
    case FileKind::Bank:
        entry.kind = BrowserEntryKind::Bank;
        entry.longName = bankLongName(file.bank.count);
        entry.entryNumber = file.bank.count;
        return entry;
    case FileKind::Other: break; // a file that could not be read is not listed either
    }
    return std::nullopt;
}

BrowserScan outOfMemory(BrowserScan scan) {
    scan.errorCode = kCodeOutOfMemory;
    return scan;
}

} // namespace

FixedText<27> bankLongName(uint16_t count) {
    return fixedFrom<27>("FIB with " + std::to_string(count) + " instruments");
}

BrowserScan scanInstrumentDirectory(pc::Dos& dos, pc::DosHeap& heap, const std::string& directory) {
    BrowserScan scan(heap);
    pc::SearchRec rec;
    pc::DosError result = dos.findFirst(directory + "*.*", pc::kAttrArchive, rec);
    if (result != pc::Ok) {
        scan.errorCode = result;
        scan.errorText = "Couldn't load " + directory + "*.*";
        return scan;
    }
    for (; result == pc::Ok; result = dos.findNext(rec)) {
        std::optional<BrowserEntry> entry = listedFile(dos, directory, rec);
        if (entry && !scan.list.append(std::move(*entry))) return outOfMemory(std::move(scan));
    }
    return scan;
}

BrowserScan openBank(pc::Dos& dos, pc::DosHeap& heap, const std::string& directory,
                     const BrowserEntry& bank) {
    BrowserScan scan(heap);
    const FibContents contents = loadFib(dos, directory + bank.hostName, FibSizeRule::Tracker);
    if (!contents.result.ok()) {
        scan.errorCode = contents.result.code;
        scan.errorText = contents.result.text;
        return scan;
    }
    for (size_t i = 0; i < contents.entries.size(); ++i) {
        const DiskInstrument& record = contents.entries[i];
        if (!scan.list.append({.kind = BrowserEntryKind::BankInstrument,
                               .hostName = {},
                               .dosName = dosNameOf(record),
                               .longName = longNameOf(record),
                               .entryNumber = static_cast<uint16_t>(i + 1)}))
            return outOfMemory(std::move(scan));
    }
    scan.note = contents.note;
    return scan;
}

} // namespace marvolt
