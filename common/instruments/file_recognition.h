// What a file in a directory listing is: a single-instrument file (exactly 50 bytes), a FIB
// bank under the caller's size rule, or neither. The instrument browser and the bank editor
// both list a directory this way.
#pragma once
#include <string>

#include "common/instruments/fib_layout.h"
#include "common/instruments/file_result.h"
#include "common/instruments/instrument.h"
#include "platform/dos/dos.h"

namespace marvolt {

enum class FileKind : uint8_t { Other, Instrument, Bank };

struct RecognizedFile {
    FileKind kind = FileKind::Other;
    DiskInstrument record{}; // Instrument: its 50 bytes (longName at 12, registers at 39)
    FibHeader bank;          // Bank: its count and the entries that are there
    FileResult result;       // Failed (kind Other) when the file could not be opened or read
};

RecognizedFile recognizeFile(pc::Dos& dos, const std::string& path, FibSizeRule rule);

} // namespace marvolt
