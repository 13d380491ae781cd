// Small AdLib BNK banks built by hand: the header, the name list and the records.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace marvolt::adlconv::testing {

using Bytes = std::vector<uint8_t>;
using Record = std::array<uint8_t, 30>;

struct NameEntry {
    uint16_t index = 0;
    std::string name; // up to 8 characters, zero-filled; a ninth is the end byte
    uint8_t usedFlag = 1;
};

inline void putWord(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Where the blocks go and what else the file holds. `dataAt` 0 puts the records right after
// the name list; otherwise both blocks go where the header says, the file ending with the later
// one, followed by `spareBytes` zero bytes.
struct BnkLayout {
    uint32_t namesAt = 28;
    uint32_t dataAt = 0;
    uint8_t major = 1, minor = 0;
    size_t spareBytes = 0;
};

inline Bytes bnkBytes(uint16_t used, const std::vector<NameEntry>& names,
                      const std::vector<Record>& records, const BnkLayout& layout) {
    const uint32_t namesAt = layout.namesAt;
    const uint32_t dataAt =
        layout.dataAt != 0 ? layout.dataAt : namesAt + 12 * static_cast<uint32_t>(names.size());
    Bytes b = {layout.major, layout.minor, 'A', 'D', 'L', 'I', 'B', '-'};
    putWord(b, used);
    putWord(b, static_cast<uint16_t>(names.size()));
    putWord(b, namesAt), putWord(b, namesAt >> 16);
    putWord(b, dataAt), putWord(b, dataAt >> 16);
    Bytes nameList, data;
    for (const NameEntry& e : names) {
        putWord(nameList, e.index);
        nameList.push_back(e.usedFlag);
        for (size_t i = 0; i < 9; ++i)
            nameList.push_back(i < e.name.size() ? static_cast<uint8_t>(e.name[i]) : 0);
    }
    for (const Record& r : records) data.insert(data.end(), r.begin(), r.end());
    const auto place = [&b](uint32_t at, const Bytes& block) {
        if (b.size() < at + block.size()) b.resize(at + block.size(), 0);
        std::copy(block.begin(), block.end(), b.begin() + at);
    };
    place(namesAt, nameList);
    place(dataAt, data);
    b.resize(b.size() + layout.spareBytes, 0);
    return b;
}

inline Bytes bnkBytes(uint16_t used, const std::vector<NameEntry>& names,
                      const std::vector<Record>& records, uint32_t namesAt = 28,
                      uint32_t dataAt = 0) {
    return bnkBytes(used, names, records, BnkLayout{namesAt, dataAt});
}

// A record whose operators have the parameters given (KSL, MULT, FB, AR, SL, EG, DR, RR, TL,
// AM, VIB, KSR, CON) and the two waveforms.
inline Record bnkRecord(const std::array<uint8_t, 13>& modulator,
                        const std::array<uint8_t, 13>& carrier, uint8_t modWave = 0,
                        uint8_t carWave = 0) {
    Record r{};
    std::copy(modulator.begin(), modulator.end(), r.begin() + 2);
    std::copy(carrier.begin(), carrier.end(), r.begin() + 15);
    r[28] = modWave;
    r[29] = carWave;
    return r;
}

} // namespace marvolt::adlconv::testing
