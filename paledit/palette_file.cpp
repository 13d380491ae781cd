// Reading and safely writing the 48 palette bytes.
#include "paledit/palette_file.h"

#include <algorithm>

#include "common/files/safe_save.h"
#include "common/textui/file_start.h"

namespace marvolt::paledit {

bool readPalette(std::span<const uint8_t> file, ScreenPalette& palette) {
    if (file.size() < kPaletteBytes) return false;
    std::copy_n(file.begin(), kPaletteBytes, palette.begin());
    return true;
}

PaletteLoad loadPaletteFrom(pc::Dos& dos, const std::string& path, ScreenPalette& palette) {
    const FileStart file = readFileStart(dos, path, kPaletteBytes);
    if (file.openError != pc::Ok) return PaletteLoad::NotFound;
    return readPalette(file.bytes, palette) ? PaletteLoad::Loaded : PaletteLoad::Damaged;
}

pc::DosError savePaletteTo(pc::Dos& dos, const std::string& path, const ScreenPalette& palette) {
    return replaceFileSafely(dos, path, palette);
}

} // namespace marvolt::paledit
