// Banks made here that behave as banks in the wild do: a clean small bank, the name list
// right after the offsets at 20, fewer used than total with the rest flagged unused,
// percussive records whose carrier bytes run past their fields, the HMI variant and a bank of
// thousands with control bytes in its names. Each has one or two records with values worked
// out by hand for the tests.
#pragma once
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/adlconv/bnk_bytes.h"

namespace marvolt::adlconv::testing {

struct FixtureBank {
    std::string file;
    Bytes bytes;
    uint16_t used = 0, total = 0;
};

// Parameters in file order: KSL MULT FB AR SL EG DR RR TL AM VIB KSR CON.
using Params = std::array<uint8_t, 13>;

// Deterministic filler bytes, so that every bank is the same on every run.
class ByteStream {
  public:
    explicit ByteStream(uint32_t seed) : state_(seed) {}
    // Any byte at all.
    uint8_t next() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<uint8_t>(state_ >> 16);
    }
    // A value under `limit`, for a parameter inside its field.
    uint8_t below(uint8_t limit) { return static_cast<uint8_t>(next() % limit); }

  private:
    uint32_t state_;
};

// Every parameter inside its field; CON as given.
inline Params inRangeParams(ByteStream& s, uint8_t con) {
    return {s.below(4),  s.below(16), s.below(8), s.below(16), s.below(16), s.below(2), s.below(16),
            s.below(16), s.below(64), s.below(2), s.below(2),  s.below(2),  con};
}
inline Params anyParams(ByteStream& s) {
    Params p;
    for (uint8_t& v : p) v = s.next();
    return p;
}

inline std::string numberedName(const char* stem, unsigned n, int digits = 3) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%0*u", stem, digits, n);
    return name;
}

// Entry k of `total` points at record (k * 7 + 3) mod total: the name list is a permutation of
// the records, not their order. Needs a total that 7 does not divide.
inline uint16_t scatteredIndex(unsigned k, unsigned total) {
    return static_cast<uint16_t>((k * 7 + 3) % total);
}

// 48 melodic instruments "Sound000".."Sound047" in record order, every field in range, names at
// 28. Entry 1: modulator KSL 1 MULT 2 FB 3 AR 12 SL 4 EG 1 DR 5 RR 6 TL 33 VIB 1 CON 1; carrier
// KSL 3 MULT 15 AR 9 SL 2 DR 7 RR 8 AM 1 KSR 1; waveforms 3 and 1.
inline FixtureBank cleanBank() {
    ByteStream s(48);
    std::vector<NameEntry> names;
    std::vector<Record> records;
    for (unsigned k = 0; k < 48; ++k) {
        names.push_back({static_cast<uint16_t>(k), numberedName("Sound", k)});
        records.push_back(
            bnkRecord(inRangeParams(s, 1), inRangeParams(s, 0), s.below(4), s.below(4)));
    }
    records[0] = bnkRecord({1, 2, 3, 12, 4, 1, 5, 6, 33, 0, 1, 0, 1},
                           {3, 15, 0, 9, 2, 0, 7, 8, 0, 1, 0, 1, 0}, 3, 1);
    return {"clean.bnk", bnkBytes(48, names, records), 48, 48};
}

// 29 instruments "HORN000".., the name list at 20 right after the offsets. Entry 2 (record 10):
// modulator MULT 4 FB 7 AR 15 SL 3 DR 2 RR 9 TL 10 AM 1 KSR 1 CON 0; carrier KSL 2 MULT 1
// FB 122 (a carrier has no feedback) AR 5 SL 15 EG 1 RR 12 TL 2 VIB 1 KSR 1; carrier waveform 2.
inline FixtureBank namesAt20Bank() {
    ByteStream s(29);
    std::vector<NameEntry> names;
    std::vector<Record> records;
    for (unsigned k = 0; k < 29; ++k) {
        names.push_back({scatteredIndex(k, 29), numberedName("HORN", k)});
        records.push_back(bnkRecord(inRangeParams(s, 1), inRangeParams(s, 1)));
    }
    records[scatteredIndex(1, 29)] = bnkRecord({0, 4, 7, 15, 3, 0, 2, 9, 10, 1, 0, 1, 0},
                                               {2, 1, 122, 5, 15, 1, 0, 12, 2, 0, 1, 1, 0}, 0, 2);
    return {"names20.bnk", bnkBytes(29, names, records, 20), 29, 29};
}

// 100 entries of which the first 96 are used and the last 4 flagged unused; every third record
// is percussive, its carrier bytes anything at all. Entry 1 "BELLS" (record 3), percussive:
// modulator KSL 1 MULT 3 FB 4 AR 2 SL 9 DR 10 RR 3 KSR 1 CON 1; carrier KSL 251 MULT 145 FB 77
// AR 139 SL 200 EG 99 DR 163 RR 41 TL 70 AM 166 VIB 123 KSR 206 CON 9; waveforms 1 and 83.
inline FixtureBank usedBelowTotalBank() {
    ByteStream s(100);
    std::vector<NameEntry> names;
    std::vector<Record> records;
    for (unsigned k = 0; k < 100; ++k) {
        names.push_back(
            {scatteredIndex(k, 100), numberedName("PERC", k), static_cast<uint8_t>(k < 96)});
        const bool percussive = k % 3 == 0;
        Record r = bnkRecord(inRangeParams(s, 1), percussive ? anyParams(s) : inRangeParams(s, 0),
                             s.below(4), percussive ? s.next() : s.below(4));
        r[0] = percussive;
        r[1] = percussive ? static_cast<uint8_t>(6 + k % 5) : 0; // the rhythm voice
        records.push_back(r);
    }
    names[0].name = "BELLS";
    Record bells = bnkRecord({1, 3, 4, 2, 9, 0, 10, 3, 0, 0, 0, 1, 1},
                             {251, 145, 77, 139, 200, 99, 163, 41, 70, 166, 123, 206, 9}, 1, 83);
    bells[0] = 1, bells[1] = 7;
    records[scatteredIndex(0, 100)] = bells;
    return {"used96.bnk", bnkBytes(96, names, records), 96, 100};
}

// The HMI form: version 0.0, every used flag 0, the modulator's CON 0 in all but two records,
// and room for one more record after the last: 30 spare bytes.
inline FixtureBank hmiBank() {
    ByteStream s(127);
    std::vector<NameEntry> names;
    std::vector<Record> records;
    for (unsigned k = 0; k < 127; ++k) {
        names.push_back({static_cast<uint16_t>(k), numberedName("hmi", k), 0});
        records.push_back(bnkRecord(inRangeParams(s, k == 40 || k == 90), inRangeParams(s, 0),
                                    s.below(4), s.below(4)));
    }
    BnkLayout layout;
    layout.major = 0;
    layout.spareBytes = Record{}.size();
    return {"hmi.bnk", bnkBytes(127, names, records, layout), 127, 127};
}

// 3000 instruments in reverse record order, names at 20: every 20th flagged unused (yet counted as
// used), control bytes in every 13th name, a non-zero end byte after every 15th, and bytes of any
// value in every record, melodic ones too.
inline FixtureBank largeBank() {
    constexpr unsigned kCount = 3000;
    ByteStream s(kCount);
    std::vector<NameEntry> names;
    std::vector<Record> records;
    for (unsigned k = 0; k < kCount; ++k) {
        std::string name = numberedName("BIG", k, 5); // 8 characters
        if (k % 13 == 0) name[2] = '\x01', name[5] = '\x1B', name[7] = '\x7F';
        if (k % 15 == 0) name += '\xAA';
        names.push_back(
            {static_cast<uint16_t>(kCount - 1 - k), name, static_cast<uint8_t>(k % 20 != 0)});
        Record r = bnkRecord(anyParams(s), anyParams(s), s.next(), s.next());
        r[0] = k % 7 == 0;
        records.push_back(r);
    }
    return {"large.bnk", bnkBytes(kCount, names, records, 20), kCount, kCount};
}

inline std::vector<FixtureBank> everyFixtureBank() {
    return {cleanBank(), namesAt20Bank(), usedBelowTotalBank(), hmiBank(), largeBank()};
}

} // namespace marvolt::adlconv::testing
