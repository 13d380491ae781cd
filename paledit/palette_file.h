// MARVOL.PAL as the palette editor reads and writes it.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "common/textui/screen_font.h"
#include "platform/dos/dos.h"

namespace marvolt::paledit {

enum class PaletteLoad : uint8_t { Loaded, NotFound, Damaged };

// A file of at least 48 bytes gives its first 48; a shorter one is damaged.
bool readPalette(std::span<const uint8_t> file, ScreenPalette& palette);

PaletteLoad loadPaletteFrom(pc::Dos& dos, const std::string& path, ScreenPalette& palette);
// Through a temporary file renamed over the target: a failed save leaves the old file whole.
pc::DosError savePaletteTo(pc::Dos& dos, const std::string& path, const ScreenPalette& palette);

} // namespace marvolt::paledit
