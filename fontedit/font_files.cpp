// GLY and ITF files through the emulated DOS.
#include "fontedit/font_files.h"

#include <algorithm>

#include "common/files/safe_save.h"
#include "common/textui/file_start.h"
#include "fontedit/itf_font.h"

namespace marvolt::fontedit {

namespace {
template <typename Reader>
FontLoadResult loadWith(pc::Dos& dos, const std::string& path, size_t neededBytes, GlyphFont& font,
                        Reader read) {
    const FileStart file = readFileStart(dos, path, neededBytes);
    if (file.openError != pc::Ok) return {FontLoad::CannotOpen, 0};
    if (!read(std::span<const uint8_t>(file.bytes), font)) return {FontLoad::TooShort, file.size};
    return {FontLoad::Loaded, file.size};
}
} // namespace

bool readGlyphFont(std::span<const uint8_t> file, GlyphFont& font) {
    if (file.size() < kFontBytes) return false;
    std::copy_n(file.begin(), kFontBytes, font.begin());
    return true;
}

FontLoadResult loadGlyphFile(pc::Dos& dos, const std::string& path, GlyphFont& font) {
    return loadWith(dos, path, kFontBytes, font, readGlyphFont);
}

FontLoadResult importItfFile(pc::Dos& dos, const std::string& path, GlyphFont& font) {
    return loadWith(dos, path, kItfMinimumBytes, font, importItfGlyphs);
}

pc::DosError saveGlyphFile(pc::Dos& dos, const std::string& path, const GlyphFont& font) {
    return replaceFileSafely(dos, path, font);
}

} // namespace marvolt::fontedit
