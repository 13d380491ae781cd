// The screen font (MARVOL.GLY) and palette (MARVOL.PAL): files, VGA upload and start-up checks.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pc {
class Machine;
}

namespace marvolt {

class TextScreen;

inline constexpr size_t kFontBytes = 2048;
inline constexpr size_t kPaletteBytes = 48;
using GlyphFont = std::array<uint8_t, kFontBytes>;
using ScreenPalette = std::array<uint8_t, kPaletteBytes>;

inline constexpr std::array<uint8_t, 16> dacIndex = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

enum class FileLoad : uint8_t { Ok, Missing, Corrupt, Unreadable };

bool checkVga(pc::Machine& machine);
void blinkOff(pc::Machine& machine);
FileLoad loadFontFile(pc::Machine& machine, const std::string& path, GlyphFont& font);
void uploadFont(pc::Machine& machine, const GlyphFont& font, int firstCode, int count);
FileLoad loadPaletteFile(pc::Machine& machine, const std::string& path, ScreenPalette& palette);
void setDacEntry(pc::Machine& machine, uint8_t reg, uint8_t red, uint8_t green, uint8_t blue);
void applyPalette(pc::Machine& machine, const ScreenPalette& palette);

// The tracker's screen steps after the VGA check: 80x50 without blinking, then font and
// palette from the current directory, on the screen's machine. Returns the message that ends
// start-up, if any: "file missing" or "file corrupt" as its first line, then a line naming the
// file and the directory looked in, and how to get a work directory.
std::optional<std::string> setUpTrackerScreen(TextScreen& screen, GlyphFont& font,
                                              ScreenPalette& palette);

} // namespace marvolt
