// Bank files through DOS: the header check reads only the first and last bytes; changes read
// the bank whole, edit it in memory and save it through a temporary file.
#include "common/instruments/fib_file.h"

#include "common/files/dos_file_reader.h"
#include "common/files/safe_save.h"
#include "platform/dos/dos_file.h"

namespace marvolt {

namespace {

// Past this size a file holds bytes that no count can reach; it is not read whole.
constexpr uint32_t kLargestEditableBank = fibFileSize(UINT16_MAX);

struct HeaderRead {
    std::optional<FibHeader> bank;
    pc::DosError error = pc::Ok;
};

HeaderRead readHeader(DosFileReader& file, FibSizeRule rule) {
    std::vector<uint8_t> head, tail;
    HeaderRead r;
    if ((r.error = file.readAt(0, kFibHeaderBytes, head)) != pc::Ok) return r;
    if (file.size() >= kFibTrailerBytes &&
        (r.error = file.readAt(file.size() - kFibTrailerBytes, kFibTrailerBytes, tail)) != pc::Ok)
        return r;
    r.bank = checkFib(file.size(), head, tail, rule);
    return r;
}

FileResult notABank(const std::string& path) {
    return FileResult::failed(kCodeInvalidData, path + " is not a FIB bank");
}

FileResult endsEarly(const std::string& path, uint16_t present) {
    return FileResult::failed(kCodeEndsEarly, path + ": " + fibEndsEarlyText(present));
}

FileResult noSuchEntry(const std::string& path, uint32_t entry) {
    return FileResult::failed(kCodeInvalidData,
                              path + " has no instrument " + std::to_string(entry));
}

// The whole bank, for a change; `result` says why not.
std::vector<uint8_t> readBankForChange(pc::Dos& dos, const std::string& path, FileResult& result) {
    pc::WholeFile file = pc::readWholeFile(dos, path, kLargestEditableBank);
    if (file.error == pc::InsufficientMemory)
        result = FileResult::failed(file.error, path + " is too large to change");
    else if (file.error != pc::Ok)
        result = FileResult::failed(file.error, path);
    return std::move(file.bytes);
}

FileResult refusal(FibEditRefusal why, const std::string& path, const std::vector<uint8_t>& bank,
                   uint32_t entry) {
    switch (why) {
    case FibEditRefusal::None: return FileResult::done();
    case FibEditRefusal::NotABank: return notABank(path);
    case FibEditRefusal::Full:
        return FileResult::skipped(path + " holds " + std::to_string(kFibFullCount) +
                                   " instruments or more");
    case FibEditRefusal::EndsEarly:
        return endsEarly(path, checkFib(bank, FibSizeRule::BankEditor)->present);
    case FibEditRefusal::NoSuchEntry: return noSuchEntry(path, entry);
    }
    return notABank(path);
}

FileResult save(pc::Dos& dos, const std::string& path, const std::vector<uint8_t>& bytes) {
    const pc::DosError e = replaceFileSafely(dos, path, bytes);
    return e == pc::Ok ? FileResult::done() : FileResult::failed(e, path);
}

} // namespace

std::string fibEndsEarlyText(uint16_t present) {
    return "bank ends after " + std::to_string(present) + " instruments";
}

FibProbe probeFib(pc::Dos& dos, const std::string& path, FibSizeRule rule) {
    DosFileReader file(dos);
    if (pc::DosError e = file.open(path); e != pc::Ok) return {{}, FileResult::failed(e, path)};
    return probeFib(file, path, rule);
}

FibProbe probeFib(DosFileReader& file, const std::string& path, FibSizeRule rule) {
    FibProbe probe;
    const HeaderRead header = readHeader(file, rule);
    if (header.error != pc::Ok) probe.result = FileResult::failed(header.error, path);
    probe.bank = header.bank;
    return probe;
}

FibContents loadFib(pc::Dos& dos, const std::string& path, FibSizeRule rule) {
    DosFileReader file(dos);
    FibContents contents;
    if (pc::DosError e = file.open(path); e != pc::Ok) {
        contents.result = FileResult::failed(e, path);
        return contents;
    }
    const HeaderRead header = readHeader(file, rule);
    if (header.error != pc::Ok) {
        contents.result = FileResult::failed(header.error, path);
        return contents;
    }
    if (!header.bank) {
        contents.result = notABank(path);
        return contents;
    }
    std::vector<uint8_t> entryBytes;
    const uint64_t entryLength = uint64_t{kFibEntryBytes} * header.bank->present;
    if (pc::DosError e = file.readAt(kFibHeaderBytes, entryLength, entryBytes); e != pc::Ok) {
        contents.result = FileResult::failed(e, path);
        return contents;
    }
    contents.entries = decodeFibEntries(entryBytes, header.bank->present);
    contents.header = *header.bank;
    contents.header.present = static_cast<uint16_t>(contents.entries.size()); // shrunk since?
    if (!contents.header.complete()) contents.note = fibEndsEarlyText(contents.header.present);
    return contents;
}

InstrumentRead readFibEntry(pc::Dos& dos, const std::string& path, uint32_t entry) {
    DosFileReader file(dos);
    InstrumentRead read;
    if (pc::DosError e = file.open(path); e != pc::Ok) {
        read.result = FileResult::failed(e, path);
        return read;
    }
    const HeaderRead header = readHeader(file, FibSizeRule::BankEditor);
    if (header.error != pc::Ok) {
        read.result = FileResult::failed(header.error, path);
        return read;
    }
    if (!header.bank) {
        read.result = notABank(path);
        return read;
    }
    if (entry < 1 || entry > header.bank->count) {
        read.result = noSuchEntry(path, entry);
        return read;
    }
    if (entry > header.bank->present) {
        read.result = endsEarly(path, header.bank->present);
        return read;
    }
    std::vector<uint8_t> bytes;
    if (pc::DosError e = file.readAt(fibEntryOffset(entry), kFibEntryBytes, bytes); e != pc::Ok) {
        read.result = FileResult::failed(e, path);
        return read;
    }
    if (bytes.size() != kFibEntryBytes) {
        read.result = endsEarly(path, static_cast<uint16_t>(entry - 1));
        return read;
    }
    std::copy(bytes.begin(), bytes.end(), read.record.begin());
    return read;
}

FileResult createFib(pc::Dos& dos, const std::string& path) {
    return save(dos, path, encodeFib({}));
}

FileResult appendFibEntry(pc::Dos& dos, const std::string& path, const DiskInstrument& record) {
    FileResult result;
    std::vector<uint8_t> bank = readBankForChange(dos, path, result);
    if (!result.ok()) return result;
    if (FibEditRefusal why = appendToFib(bank, record); why != FibEditRefusal::None)
        return refusal(why, path, bank, 0);
    return save(dos, path, bank);
}

FileResult replaceFibEntry(pc::Dos& dos, const std::string& path, uint32_t entry,
                           const DiskInstrument& record) {
    FileResult result;
    std::vector<uint8_t> bank = readBankForChange(dos, path, result);
    if (!result.ok()) return result;
    if (FibEditRefusal why = replaceInFib(bank, entry, record); why != FibEditRefusal::None)
        return refusal(why, path, bank, entry);
    return save(dos, path, bank);
}

} // namespace marvolt
