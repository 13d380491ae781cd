// Output formats by extension.
#include "mvtplay/output_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace marvolt::mvtplay {

namespace {
// One table ties each extension to its format and to whether that format holds sound; a bare
// format name gets a dot put in front, so it takes the same lookup as a path.
struct FormatName {
    std::string_view extension;
    OutputFormat format;
    bool sound;
};
constexpr std::array<FormatName, 4> kFormats = {{
    {".wav", OutputFormat::Wav, true},
    {".flac", OutputFormat::Flac, true},
    {".dro", OutputFormat::Dro, false},
    {".vgm", OutputFormat::Vgm, false},
}};

std::string lowerExtension(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "songs.v2/out" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string ext(path.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}
} // namespace

std::optional<OutputFormat> formatForPath(std::string_view path) {
    const std::string ext = lowerExtension(path);
    for (const FormatName& f : kFormats)
        if (f.extension == ext) return f.format;
    return std::nullopt;
}

std::optional<OutputFormat> formatNamed(std::string_view name) {
    // Otherwise "x.wav" would become ".x.wav" and be accepted by its ending.
    if (name.find_first_of("./") != std::string_view::npos) return std::nullopt;
    return formatForPath("." + std::string(name));
}

bool carriesSound(OutputFormat format) {
    for (const FormatName& f : kFormats)
        if (f.format == format) return f.sound;
    return false;
}

} // namespace marvolt::mvtplay
