// The file error table: a few codes have words, every other one is shown 500 above its value.
#include "tracker/song/file_error.h"

#include <array>

#include "common/textui/text_screen.h"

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
constexpr uint8_t kFg = 15, kBg = 2;

} // namespace

std::string fileErrorText(uint16_t code, const std::string& text) {
    for (const KnownCode& k : kKnownCodes)
        if (k.code == code) return std::string(k.before) + (k.showsText ? text : "") + k.after;
    return "Error code " + std::to_string(code + kShownCodeOffset) + "  " + text;
}

void showFileError(uint16_t code, const std::string& text) {
    showStatus(fileErrorText(code, text), kFg, kBg);
}

} // namespace marvolt
