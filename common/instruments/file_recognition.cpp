// One open per file: the size decides first; only a file that could be a bank has its magic
// read.
#include "common/instruments/file_recognition.h"

#include <algorithm>

#include "common/files/dos_file_reader.h"
#include "common/instruments/fib_file.h"

namespace marvolt {

RecognizedFile recognizeFile(pc::Dos& dos, const std::string& path, FibSizeRule rule) {
    RecognizedFile out;
    DosFileReader file(dos);
    if (pc::DosError e = file.open(path); e != pc::Ok) {
        out.result = FileResult::failed(e, path);
        return out;
    }
    if (isInstrumentFileSize(file.size())) {
        std::vector<uint8_t> bytes;
        if (pc::DosError e = file.readAt(0, kInstrumentFileBytes, bytes); e != pc::Ok) {
            out.result = FileResult::failed(e, path);
        } else if (bytes.size() == kInstrumentFileBytes) {
            out.kind = FileKind::Instrument;
            std::copy(bytes.begin(), bytes.end(), out.record.begin());
        }
        return out;
    }
    if (!fibSizeAccepted(file.size(), rule)) return out;
    const FibProbe probe = probeFib(file, path, rule);
    out.result = probe.result;
    if (probe.bank) {
        out.kind = FileKind::Bank;
        out.bank = *probe.bank;
    }
    return out;
}

} // namespace marvolt
