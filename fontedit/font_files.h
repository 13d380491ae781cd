// The editor's font files on disk: GLY fonts loaded and saved whole, ITF fonts imported.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "common/textui/screen_font.h"
#include "platform/dos/dos.h"

namespace marvolt::fontedit {

enum class FontLoad : uint8_t { Loaded, CannotOpen, TooShort };

struct FontLoadResult {
    FontLoad status = FontLoad::Loaded;
    uint32_t fileSize = 0; // for the message about a short file
};

// A GLY file of at least 2048 bytes gives its first 2048; a shorter one is refused.
bool readGlyphFont(std::span<const uint8_t> file, GlyphFont& font);

// On anything but Loaded the font stays as it was.
FontLoadResult loadGlyphFile(pc::Dos& dos, const std::string& path, GlyphFont& font);
FontLoadResult importItfFile(pc::Dos& dos, const std::string& path, GlyphFont& font);
// Through a temporary file renamed over the target: a failed save leaves the old file whole.
pc::DosError saveGlyphFile(pc::Dos& dos, const std::string& path, const GlyphFont& font);

} // namespace marvolt::fontedit
