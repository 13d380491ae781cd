// The tracker's settings from MARVOL.INI.
#pragma once
#include <string>

namespace marvolt {

struct Configuration {
    std::string songDirectory;       // at most 79 characters, ends with a separator
    std::string instrumentDirectory; // likewise
    bool flipStereo = false;
};

} // namespace marvolt
