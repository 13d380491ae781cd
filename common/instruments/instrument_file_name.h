// The file name an Instrument's dosName gives. A dosName comes from files, banks and songs made
// elsewhere, so it may hold separators, "..", control bytes or NUL; only a plain name in the
// target directory is ever created. The stored dosName itself is never changed.
#pragma once
#include <string>

#include "common/instruments/file_result.h"
#include "common/instruments/instrument.h"

namespace marvolt {

struct InstrumentFileName {
    std::string name;  // Done: the name to create in the instrument directory
    FileResult result; // Skipped: the first character is a blank; Failed: no usable name
};

// The characters before the first NUL without trailing blanks; refused when that is empty,
// "." or "..", or holds "/", "\" or a byte below 20h.
InstrumentFileName instrumentFileName(const FixedText<12>& dosName);

} // namespace marvolt
