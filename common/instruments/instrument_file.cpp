// Loading and saving single-instrument files.
#include "common/instruments/instrument_file.h"

#include <algorithm>

#include "common/files/dos_file_reader.h"
#include "common/files/safe_save.h"
#include "common/instruments/fib_layout.h"
#include "common/instruments/instrument_file_name.h"

namespace marvolt {

namespace {

FileResult endsAfter(const std::string& path, size_t bytes) {
    return FileResult::failed(kCodeEndsEarly,
                              path + " ends after " + std::to_string(bytes) + " bytes");
}

} // namespace

InstrumentRead loadInstrumentFile(pc::Dos& dos, const std::string& path) {
    DosFileReader file(dos);
    InstrumentRead read;
    if (pc::DosError e = file.open(path); e != pc::Ok) {
        read.result = FileResult::failed(e, path);
        return read;
    }
    if (!isInstrumentFileSize(file.size())) {
        read.result =
            file.size() < kInstrumentFileBytes
                ? endsAfter(path, file.size())
                : FileResult::failed(kCodeInvalidData, path + " is not an instrument file");
        return read;
    }
    std::vector<uint8_t> bytes;
    if (pc::DosError e = file.readAt(0, kInstrumentFileBytes, bytes); e != pc::Ok) {
        read.result = FileResult::failed(e, path);
        return read;
    }
    if (bytes.size() != kInstrumentFileBytes) {
        read.result = endsAfter(path, bytes.size()); // cut short since it was opened
        return read;
    }
    std::copy(bytes.begin(), bytes.end(), read.record.begin());
    return read;
}

FileResult saveInstrumentRecord(pc::Dos& dos, const std::string& directory,
                                const DiskInstrument& record) {
    FixedText<12> dosName;
    std::copy_n(record.begin(), dosName.size(), dosName.begin());
    const InstrumentFileName name = instrumentFileName(dosName);
    if (!name.result.ok()) return name.result;
    const pc::DosError e = replaceFileSafely(dos, directory + name.name, record);
    if (e != pc::Ok)
        return FileResult::failed(e,
                                  std::string(dosName.begin(), dosName.end()) + " was no saved.");
    return FileResult::done();
}

FileResult saveInstrumentFile(pc::Dos& dos, const std::string& directory,
                              const Instrument& instrument) {
    return saveInstrumentRecord(dos, directory, toDisk(instrument));
}

} // namespace marvolt
