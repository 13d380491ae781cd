// Readable text forms of the screen font (GLY) and the screen
// palette (PAL), shared by the build-time generator gen_data and
// by the tests. Header-only, standard library only.
//
// Font text: for each code 00..FF in order, a header line "code XX"
// (two hex digits), optionally followed by " # comment", then exactly
// 8 rows of 8 characters, '#' for a set pixel and '.' for a clear one.
// Row r is scan line r from the top, the leftmost character is bit 7.
//
// Palette text: 16 entries "index red green blue", optionally followed by
// "# role", for index 0..15 in order, each value 0..63 in decimal. Blank
// lines and lines starting with '#' are ignored.
#pragma once

#include <array>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

inline constexpr std::size_t kGlyphCount = 256;
inline constexpr std::size_t kGlyphRows = 8;
inline constexpr std::size_t kFontBytes = kGlyphCount * kGlyphRows; // 2048
inline constexpr std::size_t kPaletteEntries = 16;
inline constexpr std::size_t kPaletteBytes = kPaletteEntries * 3; // 48

using FontBytes = std::array<unsigned char, kFontBytes>;
using PaletteBytes = std::array<unsigned char, kPaletteBytes>;

namespace detail {

// Splits into lines on '\n'; a trailing '\r' is dropped from each line and a
// final newline does not make an extra empty line.
inline std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

inline int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

inline std::string hex2(unsigned v) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

inline std::string quoted(std::string_view s) {
    constexpr std::size_t kMax = 40;
    std::string out = "'";
    out += s.size() > kMax ? std::string(s.substr(0, kMax)) + "..." : std::string(s);
    out += "'";
    return out;
}

inline std::string at(std::size_t lineIndex) {
    return "line " + std::to_string(lineIndex + 1) + ": ";
}

// Parses a "code XX[ # comment]" header. Returns the code or -1.
inline int parseCodeHeader(std::string_view line) {
    constexpr std::string_view prefix = "code ";
    if (line.substr(0, prefix.size()) != prefix) return -1;
    std::string_view rest = line.substr(prefix.size());
    if (rest.size() < 2) return -1;
    int hi = hexValue(rest[0]);
    int lo = hexValue(rest[1]);
    if (hi < 0 || lo < 0) return -1;
    rest.remove_prefix(2);
    if (!rest.empty() && rest.substr(0, 2) != " #") return -1;
    return hi * 16 + lo;
}

inline bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace detail

// Parses the font text into the 2048-byte GLY image. On failure returns
// false and sets error to a message naming the line.
inline bool parseFontText(std::string_view text, FontBytes& out, std::string& error) {
    using namespace detail;
    out.fill(0);
    const std::vector<std::string_view> lines = splitLines(text);
    std::size_t li = 0;
    for (unsigned code = 0; code < kGlyphCount; ++code) {
        const std::string expected = "code " + hex2(code);
        if (li >= lines.size()) {
            error = "end of file: glyph " + hex2(code) + " missing (expected a '" + expected +
                    "' header; " + std::to_string(code) + " of 256 glyphs present)";
            return false;
        }
        const int got = parseCodeHeader(lines[li]);
        if (got < 0) {
            error = at(li) + "expected header '" + expected +
                    "' (optionally followed by ' # comment'), found " + quoted(lines[li]);
            return false;
        }
        if (static_cast<unsigned>(got) != code) {
            error =
                at(li) + "code " + hex2(static_cast<unsigned>(got)) + " out of order, expected '" +
                expected + "'" +
                (static_cast<unsigned>(got) > code ? " (glyph " + hex2(code) + " missing)" : "");
            return false;
        }
        ++li;
        for (std::size_t r = 0; r < kGlyphRows; ++r, ++li) {
            if (li >= lines.size()) {
                error = "end of file: glyph " + hex2(code) + " has only " + std::to_string(r) +
                        " of 8 rows";
                return false;
            }
            const std::string_view row = lines[li];
            if (parseCodeHeader(row) >= 0) {
                error = at(li) + "glyph " + hex2(code) + " has only " + std::to_string(r) +
                        " of 8 rows";
                return false;
            }
            if (row.size() != 8 || row.find_first_not_of("#.") != std::string_view::npos) {
                error = at(li) + "row " + std::to_string(r) + " of glyph " + hex2(code) +
                        " must be exactly 8 characters of '#' or '.', found " + quoted(row);
                return false;
            }
            unsigned char byte = 0;
            for (std::size_t x = 0; x < 8; ++x) {
                if (row[x] == '#') byte = static_cast<unsigned char>(byte | (0x80u >> x));
            }
            out[code * kGlyphRows + r] = byte;
        }
    }
    for (; li < lines.size(); ++li) {
        if (!isBlank(lines[li])) {
            error = at(li) + "unexpected text after the glyph of code FF: " + quoted(lines[li]);
            return false;
        }
    }
    return true;
}

// Parses the palette text into the 48-byte PAL image (red, green, blue per
// index, index order). On failure returns false and sets error.
inline bool parsePaletteText(std::string_view text, PaletteBytes& out, std::string& error) {
    using namespace detail;
    out.fill(0);
    const std::vector<std::string_view> lines = splitLines(text);
    std::size_t next = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::string_view line = lines[li];
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        const std::size_t hash = line.find('#');
        const std::string_view fields = line.substr(0, hash);
        std::vector<std::string_view> tokens;
        std::size_t pos = 0;
        while (true) {
            pos = fields.find_first_not_of(" \t", pos);
            if (pos == std::string_view::npos) break;
            std::size_t end = fields.find_first_of(" \t", pos);
            if (end == std::string_view::npos) end = fields.size();
            tokens.push_back(fields.substr(pos, end - pos));
            pos = end;
        }
        if (tokens.size() != 4) {
            error = at(li) + "expected 'index red green blue [# role]', found " + quoted(line);
            return false;
        }
        int values[4];
        for (int i = 0; i < 4; ++i) {
            const std::string_view t = tokens[static_cast<std::size_t>(i)];
            if (t.empty() || t.size() > 3 ||
                t.find_first_not_of("0123456789") != std::string_view::npos) {
                error = at(li) + "'" + std::string(t) + "' is not a decimal number";
                return false;
            }
            values[i] = std::stoi(std::string(t));
        }
        if (next >= kPaletteEntries) {
            error = at(li) + "more than 16 palette entries";
            return false;
        }
        if (values[0] != static_cast<int>(next)) {
            error = at(li) + "index " + std::to_string(values[0]) + " out of order, expected " +
                    std::to_string(next);
            return false;
        }
        for (int c = 1; c < 4; ++c) {
            if (values[c] > 63) {
                static const char* const names[] = {"", "red", "green", "blue"};
                error = at(li) + names[c] + " value " + std::to_string(values[c]) + " of index " +
                        std::to_string(next) + " is out of range 0..63";
                return false;
            }
            out[next * 3 + static_cast<std::size_t>(c - 1)] = static_cast<unsigned char>(values[c]);
        }
        ++next;
    }
    if (next != kPaletteEntries) {
        error = "end of file: " + std::to_string(next) + " palette entries, expected 16 (index " +
                std::to_string(next) + " missing)";
        return false;
    }
    return true;
}

// Reads a whole file. On failure returns false and sets error.
inline bool readTextFile(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "' for reading";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return false;
    }
    out = buffer.str();
    return true;
}

// True when name is a valid C++ identifier usable as the array name.
inline bool isIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!alpha && !(digit && i > 0)) return false;
    }
    return true;
}

// C++ source defining pc::SYMBOL[2048] with the font bytes, one glyph a line.
inline std::string fontToCpp(const FontBytes& font, std::string_view symbol,
                             std::string_view source) {
    std::string out;
    out += "// Generated by gen_data from " + std::string(source) +
           ". Do not edit; edit the text file.\n";
    out += "namespace pc {\n";
    out += "extern const unsigned char " + std::string(symbol) + "[2048];\n";
    out += "const unsigned char " + std::string(symbol) + "[2048] = {\n";
    for (std::size_t code = 0; code < kGlyphCount; ++code) {
        out += "    ";
        for (std::size_t r = 0; r < kGlyphRows; ++r) {
            out += "0x" + detail::hex2(font[code * kGlyphRows + r]) + ",";
            if (r + 1 < kGlyphRows) out += " ";
        }
        out += "  // " + detail::hex2(static_cast<unsigned>(code)) + "\n";
    }
    out += "};\n";
    out += "}  // namespace pc\n";
    return out;
}

} // namespace tools
