// The constant tables: waveforms against their first entries, speeds, F-numbers and names.
#include "tracker/sound/effect_tables.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tracker/sound/fnum_table.h"

namespace marvolt {
namespace {

// Checks the constant tables at chosen points: waveform samples, effect speeds, F-numbers and
// effect names. This helper reads a run of entries through waveValue as signed numbers, so the
// lower half of a wave compares as negative. The index is narrowed to a byte, so from + count must
// not exceed 256 or the run wraps to entry 0.
std::vector<int> entries(Waveform w, int from, int count) {
    std::vector<int> values;
    for (int i = from; i < from + count; ++i)
        values.push_back(waveValue(waveformTable(w), static_cast<uint8_t>(i)));
    return values;
}

TEST(EffectTablesTest, WaveformsBeginAsGiven) {
    EXPECT_EQ(entries(Waveform::Sine, 0, 8), (std::vector<int>{1, 4, 7, 10, 13, 16, 20, 23}));
    // The peak is centred on entry 64: 127 from entry 61 to 67, with 126 on either side.
    EXPECT_EQ(entries(Waveform::Sine, 60, 9),
              (std::vector<int>{126, 127, 127, 127, 127, 127, 127, 127, 126}));
    EXPECT_EQ(entries(Waveform::AbsSine, 0, 5), (std::vector<int>{3, 6, 9, 12, 16}));
    EXPECT_EQ(entries(Waveform::AbsSine, 127, 1), std::vector<int>{0});
    EXPECT_EQ(entries(Waveform::AbsSine, 255, 1), std::vector<int>{0});
    EXPECT_EQ(entries(Waveform::RampDown, 0, 2), (std::vector<int>{127, 126}));
    // The ramp falls by one per entry, 127 - 253 = -126, and the final entry repeats -127 instead
    // of reaching -128.
    EXPECT_EQ(entries(Waveform::RampDown, 253, 3), (std::vector<int>{-126, -127, -127}));
    // The square wave drops at entry 127, not at 128.
    EXPECT_EQ(entries(Waveform::Square, 126, 2), (std::vector<int>{127, -127}));
    EXPECT_EQ(entries(Waveform::Square, 255, 1), std::vector<int>{-127});
    for (int i = 0; i < kWaveformEntries; ++i)
        EXPECT_EQ(entries(Waveform::PulseSine, i, 1), entries(Waveform::Sine, i % 64, 1)) << i;
    // The sine's second half mirrors the first.
    EXPECT_EQ(entries(Waveform::Sine, 128, 3), (std::vector<int>{-1, -4, -7}));
}

TEST(EffectTablesTest, SpeedTable) {
    for (int x = 1; x < 16; ++x) EXPECT_EQ(kEffectSpeeds[static_cast<size_t>(x)], 2 * x - 1);
    // Parameter 0 stands apart because the formula would give -1; x = 15 gives 29.
    EXPECT_EQ(kEffectSpeeds[0], 0);
}

TEST(EffectTablesTest, FnumberTableRepeatsEveryOctave) {
    const uint16_t semitones[] = {345, 365, 387, 410, 435, 460, 488, 517, 547, 580, 615, 651};
    // Entry 0 lies outside the octave pattern, which starts at 1: entry 13 is 345 again, from
    // index (13 - 1) % 12 = 0.
    EXPECT_EQ(fnumber(0), 86);
    for (int n = 1; n <= 29; ++n) {
        EXPECT_EQ(fnumber(n), semitones[(n - 1) % 12]) << n;
        // The byte tables must agree with the full value, as in 580 = 244h: low 44h, high 2.
        EXPECT_EQ(fnumLow(n) | (fnumHigh(n) << 8), fnumber(n)) << n;
    }
}

TEST(EffectTablesTest, NamesAndLetters) {
    EXPECT_EQ(effectName(1).letter, 'A');
    EXPECT_EQ(effectName(21).letter, 'U');
    EXPECT_STREQ(effectName(16).name, "Break Pattern->Row");
    EXPECT_STREQ(effectName(16).shortName, "Br pat>row");
    EXPECT_STREQ(effectName(2).shortName, "Jump>order");
    EXPECT_STREQ(effectName(8).name, "Vibrato");
    for (int blank : {11, 12, 15, 17}) {
        // Length 18 together with a run of 18 spaces means the name is nothing but padding.
        EXPECT_EQ(std::strlen(effectName(blank).name), 18u) << blank;
        EXPECT_EQ(std::strspn(effectName(blank).name, " "), 18u) << blank;
        EXPECT_EQ(std::strspn(effectName(blank).shortName, " "), 10u) << blank;
    }
    for (int c = 1; c <= kEffectCommands; ++c) {
        EXPECT_EQ(effectName(c).letter, 'A' + c - 1);
        EXPECT_LE(std::strlen(effectName(c).name), 18u) << c;
        EXPECT_LE(std::strlen(effectName(c).shortName), 10u) << c;
    }
    // A number past the last command still gets an entry, with a space as its letter.
    EXPECT_EQ(effectName(22).letter, ' ');
}

} // namespace
} // namespace marvolt
