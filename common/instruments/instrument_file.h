// Single-instrument files: exactly one 50-byte DiskInstrument, recognised by that size alone.
// Paths are DOS paths, found with the DOS layer's case-insensitive rules; saving goes through
// a temporary file beside the target, so a failure leaves the old file whole.
#pragma once
#include <string>

#include "common/instruments/file_result.h"
#include "common/instruments/instrument.h"
#include "platform/dos/dos.h"

namespace marvolt {

// The file's 50 bytes. Failed for a file of any other size (code 100 when shorter, 13 when
// longer) or one that cannot be read. The dosName comes from inside the file.
InstrumentRead loadInstrumentFile(pc::Dos& dos, const std::string& path);

// Saves the record to `directory` (a DOS directory ending with a separator, or "") under the
// name instrumentFileName gives; an existing file is replaced. Skipped when the dosName starts
// with a blank; Failed with the text dosName + " was no saved." when writing fails.
FileResult saveInstrumentRecord(pc::Dos& dos, const std::string& directory,
                                const DiskInstrument& record);
FileResult saveInstrumentFile(pc::Dos& dos, const std::string& directory,
                              const Instrument& instrument);

} // namespace marvolt
