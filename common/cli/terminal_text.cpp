// terminalSafe: a UTF-8 sequence is taken whole when it is well formed, so that its trailing
// bytes (80h..BFh) are not mistaken for C1 controls.
#include "common/cli/terminal_text.h"

#include <cstdint>

namespace marvolt {

namespace {
constexpr char kShownForControl = '?';
constexpr uint32_t kFirstC1 = 0x80, kLastC1 = 0x9F;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at` (2 to 4) and its code point; 0 when the
// bytes there are not one (a lone byte, an overlong form, a surrogate, beyond U+10FFFF).
size_t sequenceAt(std::string_view s, size_t at, uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(s[at]);
    size_t length = 0;
    uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    else
        return 0;
    if (at + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if (!isContinuation(c)) return 0;
        codePoint = codePoint << 6 | (c & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

bool isC0OrDelete(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}
} // namespace

std::string terminalSafe(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            shown += isC0OrDelete(c) ? kShownForControl : text[i];
            ++i;
            continue;
        }
        uint32_t codePoint = 0;
        if (const size_t length = sequenceAt(text, i, codePoint); length != 0) {
            if (codePoint >= kFirstC1 && codePoint <= kLastC1)
                shown += kShownForControl;
            else
                shown.append(text.substr(i, length));
            i += length;
            continue;
        }
        shown += c >= kFirstC1 && c <= kLastC1 ? kShownForControl : text[i];
        ++i;
    }
    return shown;
}

} // namespace marvolt
