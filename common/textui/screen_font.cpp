// Reading MARVOL.GLY and MARVOL.PAL and putting them into the VGA.
#include "common/textui/screen_font.h"

#include "common/textui/text_screen.h"
#include "platform/machine.h"

namespace marvolt {

namespace {
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint8_t kArchive = 0x20;

bool regularFileExists(const std::string& name) {
    pc::SearchRec found;
    return pc::machine().dos().findFirst(name, kArchive, found) == pc::DosError::Ok;
}

// Reads a file that must be exactly `expected` bytes long.
template <size_t N> FileLoad loadExact(const std::string& path, std::array<uint8_t, N>& out) {
    pc::Dos& dos = pc::machine().dos();
    pc::FileHandle h = 0;
    if (pc::DosError e = dos.open(path, pc::OpenMode::Read, h); e != pc::DosError::Ok)
        return e == pc::DosError::FileNotFound ? FileLoad::Missing : FileLoad::Unreadable;
    uint32_t size = 0;
    FileLoad result = FileLoad::Ok;
    if (dos.size(h, size) != pc::DosError::Ok)
        result = FileLoad::Unreadable;
    else if (size != N)
        result = FileLoad::Corrupt;
    else {
        size_t got = 0;
        if (dos.read(h, out.data(), N, got) != pc::DosError::Ok || got != N)
            result = FileLoad::Unreadable;
    }
    dos.close(h);
    return result;
}

std::string messageFor(FileLoad result, const char* file) {
    switch (result) {
    case FileLoad::Missing: return "file missing";
    case FileLoad::Corrupt: return "file corrupt";
    case FileLoad::Unreadable: return std::string("file unreadable: ") + file;
    case FileLoad::Ok: break;
    }
    return {};
}
} // namespace

bool checkVga() {
    return pc::machine().video().displayCombination() == 0x1A;
}

void blinkOff() {
    pc::machine().video().setBlink(false);
}

FileLoad loadFontFile(const std::string& path, GlyphFont& font) {
    return loadExact(path, font);
}

void uploadFont(const GlyphFont& font, int firstCode, int count) {
    pc::machine().video().loadUserFont(font.data() + firstCode * 8, firstCode, count, 8);
}

FileLoad loadPaletteFile(const std::string& path, ScreenPalette& palette) {
    return loadExact(path, palette);
}

void setDacEntry(uint8_t reg, uint8_t red, uint8_t green, uint8_t blue) {
    pc::Machine& m = pc::machine();
    m.out(kDacWriteIndex, reg);
    m.out(kDacData, red);
    m.out(kDacData, green);
    m.out(kDacData, blue);
}

void applyPalette(const ScreenPalette& palette) {
    for (size_t i = 0; i < 16; ++i)
        setDacEntry(dacIndex[i], palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
}

std::optional<std::string> setUpTrackerScreen(GlyphFont& font, ScreenPalette& palette) {
    pc::Video& video = pc::machine().video();
    blinkOff();
    video.setMode(pc::TextMode::Cols80Rows50);
    blinkOff(); // the mode set turned blinking back on
    initTextScreen();
    // Both files are looked for before either is read.
    if (!regularFileExists("MARVOL.GLY") || !regularFileExists("MARVOL.PAL")) return "file missing";
    if (FileLoad r = loadFontFile("MARVOL.GLY", font); r != FileLoad::Ok)
        return messageFor(r, "MARVOL.GLY");
    uploadFont(font, 0, 255); // character 255 keeps the adapter's own glyph
    if (FileLoad r = loadPaletteFile("MARVOL.PAL", palette); r != FileLoad::Ok)
        return messageFor(r, "MARVOL.PAL");
    applyPalette(palette);
    return std::nullopt;
}

} // namespace marvolt
