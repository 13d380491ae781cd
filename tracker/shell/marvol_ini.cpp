// MARVOL.INI: three CR LF lines, song directory, instrument directory, stereo flip.
#include "tracker/shell/marvol_ini.h"

#include <array>
#include <vector>

#include "common/files/safe_save.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_path.h"

namespace marvolt {

namespace {
constexpr const char* kIniName = "MARVOL.INI";
constexpr const char* kNoFlip = "NOFLIPSTEREO";
constexpr const char* kFlip = "FLIPSTEREO";
constexpr uint8_t kArchive = 0x20;
// Written only so that the file exists before its own full path can be asked for.
constexpr const char* kPlaceholderLine =
    "lpotbbrz firqmfw, fpbjsirc yarfwyl rmdnlk, helsinki raadio kutsuu";

std::string ioReport(const char* action, pc::DosError code) {
    return std::string("MARVOL.INI: cannot ") + action + " (DOS error " +
           std::to_string(static_cast<int>(code)) + ")";
}

// Lines end at CR LF, or at a lone LF or CR, as a text-file reader takes them.
std::vector<std::string> splitLines(const std::string& text, size_t wanted) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size() && lines.size() < wanted; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (lines.size() < wanted && !line.empty()) lines.push_back(line);
    lines.resize(wanted);
    return lines;
}

// Through the safe save: a failed write (a full disk, a file size limit) keeps the old file.
pc::DosError writeWhole(pc::Dos& dos, const std::string& text) {
    return replaceFileSafely(dos, kIniName,
                             {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

IniError readExisting(pc::Dos& dos, Configuration& config) {
    pc::File file(dos);
    if (pc::DosError e = file.open(kIniName, pc::OpenMode::Read); e != pc::DosError::Ok)
        return ioReport("open it", e);
    std::string text;
    std::array<char, 512> chunk{};
    for (;;) {
        size_t got = 0;
        if (pc::DosError e = file.read(chunk.data(), chunk.size(), got); e != pc::DosError::Ok)
            return ioReport("read it", e);
        if (got == 0) break;
        text.append(chunk.data(), got);
        if (text.size() > 64 * 1024) break; // three short lines are all we take
    }
    config = parseConfiguration(text);
    return std::nullopt;
}

IniError createDefault(pc::Dos& dos, Configuration& config) {
    if (pc::DosError e = writeWhole(dos, std::string(kPlaceholderLine) + "\r\n");
        e != pc::DosError::Ok)
        return ioReport("create it", e);
    pc::SearchRec found;
    if (pc::DosError e = dos.findFirst(kIniName, kArchive, found); e != pc::DosError::Ok)
        return ioReport("find it", e);
    std::string dir, name, ext;
    pc::splitPath(dos.fullPath(found.name), dir, name, ext);
    config.songDirectory = (dir + "SONG/").substr(0, kMaxDirectoryLength);
    config.instrumentDirectory = (dir + "INST/").substr(0, kMaxDirectoryLength);
    config.flipStereo = false;
    return writeConfiguration(dos, config);
}
} // namespace

Configuration parseConfiguration(const std::string& contents) {
    std::vector<std::string> lines = splitLines(contents, 3);
    Configuration config;
    config.songDirectory = lines[0].substr(0, kMaxDirectoryLength);
    config.instrumentDirectory = lines[1].substr(0, kMaxDirectoryLength);
    // Anything but the exact text, an empty or missing line included, means flipped.
    config.flipStereo = lines[2].substr(0, kMaxDirectoryLength) != kNoFlip;
    return config;
}

std::string formatConfiguration(const Configuration& config) {
    return config.songDirectory + "\r\n" + config.instrumentDirectory + "\r\n" +
           (config.flipStereo ? kFlip : kNoFlip) + "\r\n";
}

IniError readOrCreateConfiguration(pc::Dos& dos, Configuration& config) {
    pc::SearchRec found;
    if (dos.findFirst(kIniName, kArchive, found) == pc::DosError::Ok)
        return readExisting(dos, config);
    return createDefault(dos, config);
}

IniError writeConfiguration(pc::Dos& dos, const Configuration& config) {
    if (pc::DosError e = writeWhole(dos, formatConfiguration(config)); e != pc::DosError::Ok)
        return ioReport("write it", e);
    return std::nullopt;
}

} // namespace marvolt
