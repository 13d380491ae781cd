// The file error table: a few codes have words, every other one is shown 500 above its value.
#include "tracker/song/file_error.h"

#include <array>

namespace marvolt {

namespace {

struct KnownCode {
    uint16_t code;
    const char* before; // text before the caller's text
    const char* after;  // text after it
    bool showsText;
};

constexpr auto kKnownCodes = std::to_array<KnownCode>({
    {2, "Error opening file (", ")", true},
    {3, "Path not found (", ")", true},
    {18, "No files found (", ")", true},
    {kCodeOutOfMemory, "Not enough conventional memory.", "", false},
    {kCodeUnsupportedType, "Could't ", ", unsupported type.", true},
});

constexpr int kShownCodeOffset = 500;

} // namespace

std::string fileErrorText(uint16_t code, const std::string& text) {
    for (const KnownCode& k : kKnownCodes)
        if (k.code == code) return std::string(k.before) + (k.showsText ? text : "") + k.after;
    return "Error code " + std::to_string(code + kShownCodeOffset) + "  " + text;
}

} // namespace marvolt
