// UTF-8 decoding and the Latin-1 to CP437 table for typed text.
#include "platform/window/text_input.h"

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

namespace {

struct Latin1ToCp437 {
    char32_t codePoint;
    uint8_t cp437;
};

constexpr auto kLatin1Table = std::to_array<Latin1ToCp437>({
    {U'Ç', 0x80}, {U'ü', 0x81}, {U'é', 0x82}, {U'â', 0x83}, {U'ä', 0x84},      {U'à', 0x85},
    {U'å', 0x86}, {U'ç', 0x87}, {U'ê', 0x88}, {U'ë', 0x89}, {U'è', 0x8A},      {U'ï', 0x8B},
    {U'î', 0x8C}, {U'ì', 0x8D}, {U'Ä', 0x8E}, {U'Å', 0x8F}, {U'É', 0x90},      {U'æ', 0x91},
    {U'Æ', 0x92}, {U'ô', 0x93}, {U'ö', 0x94}, {U'ò', 0x95}, {U'û', 0x96},      {U'ù', 0x97},
    {U'ÿ', 0x98}, {U'Ö', 0x99}, {U'Ü', 0x9A}, {U'¢', 0x9B}, {U'£', 0x9C},      {U'¥', 0x9D},
    {U'á', 0xA0}, {U'í', 0xA1}, {U'ó', 0xA2}, {U'ú', 0xA3}, {U'ñ', 0xA4},      {U'Ñ', 0xA5},
    {U'ª', 0xA6}, {U'º', 0xA7}, {U'¿', 0xA8}, {U'¬', 0xAA}, {U'½', 0xAB},      {U'¼', 0xAC},
    {U'¡', 0xAD}, {U'«', 0xAE}, {U'»', 0xAF}, {U'ß', 0xE1}, {U'µ', 0xE6},      {U'±', 0xF1},
    {U'÷', 0xF6}, {U'°', 0xF8}, {U'·', 0xFA}, {U'²', 0xFD}, {U'\u00A0', 0xFF},
});

std::optional<uint8_t> codePageFor(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint <= 0x7E) return static_cast<uint8_t>(codePoint);
    for (const Latin1ToCp437& entry : kLatin1Table)
        if (entry.codePoint == codePoint) return entry.cp437;
    return std::nullopt;
}

int sequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0; // a stray continuation byte or an invalid lead
}

// Decodes one code point at `pos` and moves past it; nothing for a broken sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, size_t& pos) {
    const auto lead = static_cast<uint8_t>(text[pos]);
    const int length = sequenceLength(lead);
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            pos += i;
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    pos += length;
    return codePoint;
}

} // namespace

std::string codePageFromUtf8(std::string_view utf8) {
    std::string out;
    for (size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> codePoint = nextCodePoint(utf8, pos);
        if (!codePoint) continue;
        if (const std::optional<uint8_t> ch = codePageFor(*codePoint))
            out += static_cast<char>(*ch);
    }
    return out;
}

} // namespace pc
