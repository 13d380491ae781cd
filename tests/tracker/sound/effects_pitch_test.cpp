// Pitch effects: slides with their limits and fine forms, tone portamento, vibrato, arpeggio and
// retrigger, as F-numbers and the A0h/B0h writes of the last tick.
#include "tests/tracker/sound/effect_harness.h"
#include "tracker/sound/effect_tables.h"

namespace marvolt {
namespace {

using testing::Reg;
using EffectsPitchTest = testing::EffectTest;

Cell note(uint8_t n, uint8_t effect, uint8_t param) {
    return {n, kEmpty, kEmpty, effect, param};
}
Cell noNote(uint8_t effect, uint8_t param) {
    return {kEmpty, kEmpty, kEmpty, effect, param};
}

struct PitchCase {
    const char* name;
    Cell row;
    void (*before)(TrackState&); // the sounding note when the row has none
    int ticks;
    uint16_t fnum;
    uint16_t note;
    std::vector<Reg> lastTick; // the last tick's final writes (A3h, B3h: channel 4); {} = none
};

void soundingC4(TrackState& ts) {
    ts.note = 0x41, ts.fnum = 345, ts.keyOn = 1;
}
void soundingC5(TrackState& ts) {
    ts.note = 0x51, ts.fnum = 345, ts.keyOn = 1;
}
void soundingA4(TrackState& ts) {
    ts.note = 0x4A, ts.fnum = 580, ts.keyOn = 1;
}
void rampAt10(TrackState& ts) {
    soundingC4(ts);
    ts.waveTable = waveformTable(Waveform::RampDown);
    ts.wavePos = 10;
}

TEST_F(EffectsPitchTest, FrequencyArithmetic) {
    const PitchCase cases[] = {
        // 345 - 8 = 337 is below 342: 684 - 5 = 679 (2A7h) in octave 3.
        {"E08 wraps down",
         note(0x41, 5, 0x08),
         nullptr,
         1,
         679,
         0x31,
         {{0, 0xA3, 0xA7}, {0, 0xB3, 0x2E}}},
        {"E in octave 0 stops at 342",
         note(0x01, 5, 0x10),
         nullptr,
         1,
         342,
         0x01,
         {{0, 0xA3, 0x56}, {0, 0xB3, 0x21}}},
        {"EF3 steps once per row", note(0x41, 5, 0xF3), nullptr, 3, 342, 0x41, {}},
        {"F10 in octave 7 stops at 684",
         note(0x7C, 6, 0x10),
         nullptr,
         3,
         684,
         0x7C,
         {{0, 0xA3, 0xAC}, {0, 0xB3, 0x3E}}},
        // 651 + 64 = 715 is above 684: 373 (175h) in octave 5.
        {"F40 wraps up",
         note(0x4C, 6, 0x40),
         nullptr,
         1,
         373,
         0x5C,
         {{0, 0xA3, 0x75}, {0, 0xB3, 0x35}}},
        {"FF2 steps once per row", note(0x41, 6, 0xF2), nullptr, 2, 347, 0x41, {}},
        // Up to G (517 = 205h) by 32 a tick: 377 .. 505, then 537 stops on the target.
        {"G glides up onto the target",
         note(0x48, 7, 0x20),
         soundingC4,
         6,
         517,
         0x41,
         {{0, 0xA3, 0x05}, {0, 0xB3, 0x32}}},
        {"G short of the target",
         note(0x48, 7, 0x20),
         soundingC4,
         5,
         505,
         0x41,
         {{0, 0xA3, 0xF9}, {0, 0xB3, 0x31}}},
        // Down from C-5 to A-4 (580 = 244h): 329 wraps to 671 in octave 4, then 16 a tick to 580.
        {"G glides through the octave",
         note(0x4A, 7, 0x10),
         soundingC5,
         7,
         580,
         0x41,
         {{0, 0xA3, 0x44}, {0, 0xB3, 0x32}}},
        {"GFx does not move down",
         note(0x45, 7, 0xF1),
         soundingA4,
         3,
         580,
         0x4A,
         {{0, 0xA3, 0x44}, {0, 0xB3, 0x32}}},
        // Sine entry 7 is 23: 23 / 15 = 1 with H41, the full 23 with H4F; fnum itself stays.
        {"H41 divides by 15",
         note(0x41, 8, 0x41),
         nullptr,
         2,
         345,
         0x41,
         {{0, 0xA3, 0x5A}, {0, 0xB3, 0x31}}},
        {"H4F adds the table value",
         note(0x41, 8, 0x4F),
         nullptr,
         2,
         345,
         0x41,
         {{0, 0xA3, 0x70}, {0, 0xB3, 0x31}}},
        // After N2 the vibrato reads the ramp: entry 10 is 117.
        {"H on the ramp-down table",
         noNote(8, 0x1F),
         rampAt10,
         1,
         345,
         0x41,
         {{0, 0xA3, 0xCE}, {0, 0xB3, 0x31}}},
    };
    for (const PitchCase& c : cases) {
        start({c.row});
        if (c.before) c.before(ts());
        const std::vector<Reg> last = lastOf(c.ticks);
        EXPECT_EQ(c.lastTick.empty() ? last : tail(last, c.lastTick.size()), c.lastTick) << c.name;
        EXPECT_EQ(ts().fnum, c.fnum) << c.name;
        EXPECT_EQ(ts().note, c.note) << c.name;
    }
}

// One B3h value per tick (0: no B0h write that tick), from tick 2 on (tick 1 also keys the row).
struct KeyPatternCase {
    const char* name;
    Cell row;
    std::vector<uint8_t> b0PerTick;
    std::vector<uint8_t> a0PerTick; // empty: not checked
};

uint8_t lastB0(const std::vector<Reg>& regs) {
    uint8_t v = 0;
    for (const Reg& r : regs)
        if (r.reg == 0xB3) v = r.value;
    return v;
}
uint8_t lastA0(const std::vector<Reg>& regs) {
    uint8_t v = 0;
    for (const Reg& r : regs)
        if (r.reg == 0xA3) v = r.value;
    return v;
}

TEST_F(EffectsPitchTest, RetrigAndArpeggioPerTick) {
    const KeyPatternCase cases[] = {
        // C-4: B0h 11h off, 31h on. Off two ticks after the row tick, on three later, and so on.
        {"I03", note(0x41, 9, 0x03), {0, 0x11, 0, 0, 0x31, 0, 0, 0x11}, {}},
        {"I00 changes every tick", note(0x41, 9, 0x00), {0x31, 0x11, 0x31, 0x11}, {}},
        // J37 on C-4: D# (19Ah) on the row tick, then G (205h), C (159h), D#, ...
        {"J37", note(0x41, 10, 0x37), {0x32, 0x31, 0x31, 0x32}, {0x05, 0x59, 0x9A, 0x05}},
        // J0C: C one octave up (block +1 = 35h) every third tick.
        {"J0C", note(0x41, 10, 0x0C), {0x35, 0x31, 0x31, 0x35}, {0x59, 0x59, 0x59, 0x59}},
        // Octave 7 plus one wraps to block 0.
        {"J0C in octave 7", note(0x71, 10, 0x0C), {0x21, 0x3D, 0x3D, 0x21}, {}},
    };
    for (const KeyPatternCase& c : cases) {
        start({c.row});
        auto perTick = ticks(static_cast<int>(c.b0PerTick.size()) + 1);
        perTick.erase(perTick.begin());
        for (size_t i = 0; i < c.b0PerTick.size(); ++i) {
            EXPECT_EQ(lastB0(perTick[i]), c.b0PerTick[i]) << c.name << " tick " << i + 2;
            if (!c.a0PerTick.empty()) {
                EXPECT_EQ(lastA0(perTick[i]), c.a0PerTick[i]) << c.name << " tick " << i + 2;
            }
        }
    }
}

TEST_F(EffectsPitchTest, ArpeggioStartsWithTheFirstOffsetOnTheRowTick) {
    start({note(0x41, 10, 0x37)});
    EXPECT_EQ(lastA0(ticks(1)[0]), 0x9A); // D#
}

TEST_F(EffectsPitchTest, ArpeggioOffsetsPastTheTableStayInsideIt) {
    start({note(0x4F, 10, 0xFF)}); // semitone 15 + 15 = 30
    const auto perTick = ticks(3);
    EXPECT_EQ(lastA0(perTick[0]), 0xCC); // entry 30 repeats entry 18 (F, 460 = 1CCh)
}

} // namespace
} // namespace marvolt
