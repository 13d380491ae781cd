// The dosName to file name rule.
#include "common/instruments/instrument_file_name.h"

#include <algorithm>

namespace marvolt {

namespace {

bool unusableCharacter(char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

} // namespace

InstrumentFileName instrumentFileName(const FixedText<12>& dosName) {
    InstrumentFileName out;
    if (dosName[0] == ' ') {
        out.result = FileResult::skipped("the instrument has no DOS name");
        return out;
    }
    std::string name(dosName.begin(), std::find(dosName.begin(), dosName.end(), '\0'));
    name.erase(name.find_last_not_of(' ') + 1); // npos + 1 is 0: all blanks become ""
    if (name.empty() || name == "." || name == ".." ||
        std::any_of(name.begin(), name.end(), unusableCharacter)) {
        out.result =
            FileResult::failed(kCodeInvalidData, "Can't use \"" + name + "\" as a file name");
        return out;
    }
    out.name = std::move(name);
    return out;
}

} // namespace marvolt
