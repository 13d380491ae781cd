// Reading MARVOL.GLY and MARVOL.PAL and putting them into the VGA.
#include "common/textui/screen_font.h"

#include "common/textui/text_screen.h"
#include "platform/dos/dos_file.h"
#include "platform/machine.h"

namespace marvolt {

namespace {
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr uint8_t kArchive = 0x20;

bool regularFileExists(pc::Dos& dos, const std::string& name) {
    pc::SearchRec found;
    return dos.findFirst(name, kArchive, found) == pc::DosError::Ok;
}

// Reads a file that must be exactly `expected` bytes long.
template <size_t N>
FileLoad loadExact(pc::Dos& dos, const std::string& path, std::array<uint8_t, N>& out) {
    pc::File file(dos);
    if (pc::DosError e = file.open(path, pc::OpenMode::Read); e != pc::DosError::Ok)
        return e == pc::DosError::FileNotFound ? FileLoad::Missing : FileLoad::Unreadable;
    uint32_t size = 0;
    if (file.size(size) != pc::DosError::Ok) return FileLoad::Unreadable;
    if (size != N) return FileLoad::Corrupt;
    size_t got = 0;
    if (file.read(out.data(), N, got) != pc::DosError::Ok || got != N) return FileLoad::Unreadable;
    return FileLoad::Ok;
}

constexpr const char* kWorkDirectoryHint =
    "; ./run starts the tracker in build/work, which the build prepares (or copy MARVOL.GLY and "
    "MARVOL.PAL from there)";

// The message's own first line, then which file, where, and how to get a work directory.
std::string messageFor(FileLoad result, const std::string& file, size_t expectedBytes,
                       const pc::Dos& dos) {
    const std::string where = dos.currentDirectory() + "/";
    switch (result) {
    case FileLoad::Missing:
        return "file missing\n" + file + " was not found in " + where + kWorkDirectoryHint;
    case FileLoad::Corrupt:
        return "file corrupt\n" + file + " in " + where + " is not " +
               std::to_string(expectedBytes) + " bytes long" + kWorkDirectoryHint;
    case FileLoad::Unreadable:
        return "file unreadable: " + file + "\n" + file + " in " + where + " cannot be read" +
               kWorkDirectoryHint;
    case FileLoad::Ok: break;
    }
    return {};
}
} // namespace

bool checkVga(pc::Machine& machine) {
    return machine.video().displayCombination() == 0x1A;
}

void blinkOff(pc::Machine& machine) {
    machine.video().setBlink(false);
}

FileLoad loadFontFile(pc::Machine& machine, const std::string& path, GlyphFont& font) {
    return loadExact(machine.dos(), path, font);
}

void uploadFont(pc::Machine& machine, const GlyphFont& font, int firstCode, int count) {
    machine.video().loadUserFont(font.data() + firstCode * 8, firstCode, count, 8);
}

FileLoad loadPaletteFile(pc::Machine& machine, const std::string& path, ScreenPalette& palette) {
    return loadExact(machine.dos(), path, palette);
}

void setDacEntry(pc::Machine& machine, uint8_t reg, uint8_t red, uint8_t green, uint8_t blue) {
    machine.out(kDacWriteIndex, reg);
    machine.out(kDacData, red);
    machine.out(kDacData, green);
    machine.out(kDacData, blue);
}

void applyPalette(pc::Machine& machine, const ScreenPalette& palette) {
    for (size_t i = 0; i < 16; ++i)
        setDacEntry(machine, dacIndex[i], palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
}

std::optional<std::string> setUpTrackerScreen(TextScreen& screen, GlyphFont& font,
                                              ScreenPalette& palette) {
    pc::Machine& machine = screen.machine();
    blinkOff(machine);
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    blinkOff(machine); // the mode set turned blinking back on
    screen.init();
    pc::Dos& dos = machine.dos();
    // Both files are looked for before either is read.
    for (const char* file : {"MARVOL.GLY", "MARVOL.PAL"})
        if (!regularFileExists(dos, file)) return messageFor(FileLoad::Missing, file, 0, dos);
    if (FileLoad r = loadFontFile(machine, "MARVOL.GLY", font); r != FileLoad::Ok)
        return messageFor(r, "MARVOL.GLY", kFontBytes, dos);
    uploadFont(machine, font, 0, 255); // character 255 keeps the adapter's own glyph
    if (FileLoad r = loadPaletteFile(machine, "MARVOL.PAL", palette); r != FileLoad::Ok)
        return messageFor(r, "MARVOL.PAL", kPaletteBytes, dos);
    applyPalette(machine, palette);
    return std::nullopt;
}

} // namespace marvolt
