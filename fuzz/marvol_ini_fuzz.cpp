// libFuzzer target for the MARVOL.INI reader: any contents give three lines of at most 79
// characters, and what is written back reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tracker/shell/marvol_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string contents(reinterpret_cast<const char*>(data), size);
    const marvolt::Configuration config = marvolt::parseConfiguration(contents);
    if (config.songDirectory.size() > marvolt::kMaxDirectoryLength ||
        config.instrumentDirectory.size() > marvolt::kMaxDirectoryLength)
        std::abort();
    // Lines holding a line end cannot come out of the reader, so the rewrite is exact.
    const marvolt::Configuration back =
        marvolt::parseConfiguration(marvolt::formatConfiguration(config));
    if (back.songDirectory != config.songDirectory ||
        back.instrumentDirectory != config.instrumentDirectory ||
        back.flipStereo != config.flipStereo) {
        std::fprintf(stderr, "MARVOL.INI does not read back as written\n");
        std::abort();
    }
    return 0;
}
