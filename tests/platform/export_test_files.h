// Reading back what the exporters wrote: whole files as bytes, little-endian fields, decoders
// of the DRO and VGM layouts, and OPL writes to feed the exporters.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/opl/opl_card.h"

namespace marvolt::testing {

inline std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b.at(at)} | uint32_t{b.at(at + 1)} << 8 | uint32_t{b.at(at + 2)} << 16 |
           uint32_t{b.at(at + 3)} << 24;
}
inline uint16_t u16At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}
inline std::string tagAt(const std::vector<uint8_t>& b, size_t at, size_t length) {
    return std::string(b.begin() + static_cast<long>(at),
                       b.begin() + static_cast<long>(at + length));
}

inline pc::OplWrite write(uint8_t bank, uint8_t reg, uint8_t value, uint64_t sample) {
    return pc::OplWrite{bank, reg, value, 0, sample};
}

// A register write as a decoded file gives it back, with its time in the file's own unit.
struct TimedReg {
    uint8_t bank = 0;
    uint8_t reg = 0;
    uint8_t value = 0;
    uint64_t time = 0;
    bool operator==(const TimedReg&) const = default;
};

// DRO version 2.0 as its public description lays it out.
struct DroFile {
    std::string signature;
    uint16_t major = 0, minor = 0;
    uint32_t pairs = 0, lengthMs = 0;
    uint8_t hardware = 0, format = 0, compression = 0, shortCode = 0, longCode = 0;
    std::vector<uint8_t> codemap;
    size_t dataBytes = 0;
    uint64_t delayMs = 0; // all delays added up
    std::vector<TimedReg> writes;
};

inline DroFile parseDro(const std::vector<uint8_t>& b) {
    DroFile d;
    d.signature = tagAt(b, 0, 8);
    d.major = u16At(b, 8), d.minor = u16At(b, 10);
    d.pairs = u32At(b, 12), d.lengthMs = u32At(b, 16);
    d.hardware = b.at(20), d.format = b.at(21), d.compression = b.at(22);
    d.shortCode = b.at(23), d.longCode = b.at(24);
    const size_t n = b.at(25);
    d.codemap.assign(b.begin() + 26, b.begin() + 26 + static_cast<long>(n));
    const size_t data = 26 + n;
    d.dataBytes = b.size() - data;
    for (size_t at = data; at + 1 < b.size(); at += 2) {
        const uint8_t code = b[at], value = b[at + 1];
        if (code == d.shortCode)
            d.delayMs += value + 1u;
        else if (code == d.longCode)
            d.delayMs += (value + 1u) * 256u;
        else
            d.writes.push_back(
                {static_cast<uint8_t>(code >> 7), d.codemap.at(code & 0x7F), value, d.delayMs});
    }
    return d;
}

// VGM as its public description lays it out: the OPL commands, the waits and the GD3 title.
struct VgmFile {
    std::string ident;
    uint32_t endOffset = 0, version = 0, totalSamples = 0, loopOffset = 0, gd3Offset = 0;
    uint32_t ym3812Clock = 0, ymf262Clock = 0;
    size_t dataStart = 0;
    uint64_t waited = 0;
    bool ended = false;
    std::vector<TimedReg> writes; // bank 0 for 5Ah and 5Eh, 1 for 5Fh
    std::vector<uint8_t> commands;
    std::string gd3Ident, gd3Title;
};

inline VgmFile parseVgm(const std::vector<uint8_t>& b) {
    VgmFile v;
    v.ident = tagAt(b, 0, 4);
    v.endOffset = u32At(b, 0x04), v.version = u32At(b, 0x08), v.gd3Offset = u32At(b, 0x14);
    v.totalSamples = u32At(b, 0x18), v.loopOffset = u32At(b, 0x1C);
    v.dataStart = 0x34 + u32At(b, 0x34);
    v.ym3812Clock = u32At(b, 0x50), v.ymf262Clock = u32At(b, 0x5C);
    for (size_t at = v.dataStart; at < b.size() && !v.ended;) {
        const uint8_t c = b[at];
        if (c == 0x5A || c == 0x5E || c == 0x5F) {
            v.commands.push_back(c);
            v.writes.push_back(
                {static_cast<uint8_t>(c == 0x5F), b.at(at + 1), b.at(at + 2), v.waited});
            at += 3;
        } else if (c == 0x61) {
            v.waited += u16At(b, at + 1);
            at += 3;
        } else if (c == 0x62 || c == 0x63) {
            v.waited += c == 0x62 ? 735 : 882;
            ++at;
        } else if (c >= 0x70 && c <= 0x7F) {
            v.waited += (c & 0x0F) + 1u;
            ++at;
        } else {
            v.ended = c == 0x66;
            break;
        }
    }
    if (v.gd3Offset != 0) {
        const size_t gd3 = 0x14 + v.gd3Offset;
        v.gd3Ident = tagAt(b, gd3, 4);
        for (size_t at = gd3 + 12; u16At(b, at) != 0; at += 2)
            v.gd3Title += static_cast<char>(u16At(b, at));
    }
    return v;
}

} // namespace marvolt::testing
