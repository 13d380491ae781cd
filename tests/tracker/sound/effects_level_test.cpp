// Level and register effects: volume slide, tremolo, modulator and carrier volume, the operator
// parameter commands, stereo and waveform selection.
#include "tests/tracker/sound/effect_harness.h"
#include "tracker/sound/effect_tables.h"

namespace marvolt {
namespace {

using testing::Reg;
using EffectsLevelTest = testing::EffectTest;

// Plays short rows through the real tick and checks both the registers written and the track state
// left behind. Tables of cases give the cells, the speed and the tick to look at; start() rewinds
// to row 0 for each case and ticks() collects the writes tick by tick. Slides and tremolo work
// over several ticks, while the register commands act on the tick that reads their row. Commands
// are numbered by letter from A = 1, hence D = 4 and R = 18.
constexpr uint8_t D = 4, R = 18;

// One run: `rows` played at `speed` for `ticks` ticks, then the track's attenuation and the writes
// of that final tick.
struct LevelCase {
    const char* name;
    std::vector<Cell> rows;
    uint8_t speed;
    int ticks;
    uint8_t volume;
    std::vector<Reg>
        lastTick; // final writes of the last tick (48h modulator, 4Bh carrier); {} = none
};

// Instrument 3's levels are 13h (modulator, key scaling 80h) and 14h (carrier).
TEST_F(EffectsLevelTest, VolumeSlideAndTremolo) {
    // Only the command is set, so later rows go on from the volume that row 0 left.
    const Cell dRow = {kEmpty, kEmpty, kEmpty, D, 0xF3};
    // D03 acts on ticks 5, 10 and 15, giving 9: modulator 13h + 9 = 1Ch with 80h kept is 9Ch,
    // carrier 14h + 9 = 1Dh. DF3 at speed 4 acts on the rows at ticks 1, 5 and 9, also 9 in total,
    // and tick 8 writes nothing. Sums above 3Fh stay at 3Fh, as D21 shows.
    const LevelCase cases[] = {
        {"D03 every fifth tick",
         {{0x41, 3, 0x00, D, 0x03}},
         64,
         15,
         9,
         {{0, 0x48, 0x9C}, {0, 0x4B, 0x1D}}},
        {"D03 between fifth ticks", {{0x41, 3, 0x00, D, 0x03}}, 64, 4, 0, {}},
        {"DF3 once per row",
         {{0x41, 3, 0x00, D, 0xF3}, dRow, dRow},
         4,
         9,
         9,
         {{0, 0x48, 0x9C}, {0, 0x4B, 0x1D}}},
        {"DF3 not between rows", {{0x41, 3, 0x00, D, 0xF3}, dRow}, 4, 8, 6, {}},
        {"D30 reduces the attenuation",
         {{0x41, 3, 0x20, D, 0x30}},
         64,
         5,
         29,
         {{0, 0x48, 0xB0}, {0, 0x4B, 0x31}}},
        {"DFF full level",
         {{0x41, 3, 0x20, D, 0xFF}},
         64,
         1,
         0,
         {{0, 0x48, 0x93}, {0, 0x4B, 0x14}}},
        {"D00 full level",
         {{0x41, 3, 0x20, D, 0x00}},
         64,
         5,
         0,
         {{0, 0x48, 0x93}, {0, 0x4B, 0x14}}},
        // Both nibbles: (32 - 2) OR (32 + 1) = 63.
        {"D21 ORs both directions",
         {{0x41, 3, 0x20, D, 0x21}},
         64,
         5,
         63,
         {{0, 0x48, 0xBF}, {0, 0x4B, 0x3F}}},
        {"D05 from the instrument's own levels",
         {{0x41, 3, kEmpty, D, 0x05}},
         64,
         5,
         5,
         {{0, 0x48, 0x98}, {0, 0x4B, 0x19}}},
        // Sine entry 7 (23) halved: attenuation 16 + 11, the carrier written first.
        {"R4F", {{0x41, 3, 0x10, R, 0x4F}}, 64, 2, 16, {{0, 0x4B, 0x2F}, {0, 0x48, 0xAE}}},
        // R40 on tick 2: entry 14 (44) / 17 is dropped for 16 + entry 21 (63) / 49 = 17.
        {"R40 divides by 17, then by 49",
         {{0x41, 3, 0x10, R, 0x40}},
         64,
         2,
         16,
         {{0, 0x4B, 0x25}, {0, 0x48, 0xA4}}},
        // From the instrument's own levels (FFh) the tremolo starts at attenuation 0, not silent.
        {"R on the instrument's own levels",
         {{0x41, 3, kEmpty, R, 0x4F}},
         64,
         1,
         0,
         {{0, 0x4B, 0x14}, {0, 0x48, 0x93}}},
    };
    for (const LevelCase& c : cases) {
        start(c.rows, c.speed);
        const std::vector<Reg> last = lastOf(c.ticks);
        // An empty expectation demands a tick with no writes at all. Otherwise only the end of the
        // list counts, since cases that stop on tick 1 also see the row's upload.
        EXPECT_EQ(c.lastTick.empty() ? last : tail(last, c.lastTick.size()), c.lastTick) << c.name;
        EXPECT_EQ(ts().volume, c.volume) << c.name;
    }
}

TEST_F(EffectsLevelTest, VolumeSlideRecordsTheBareLevel) {
    start({{0x41, 3, 0x00, D, 0x03}});
    ticks(5);
    // 13h + 3 without the key scaling bits, while mod40 keeps them: 96h.
    EXPECT_EQ(ts().lastMod40, 0x16);
    EXPECT_EQ(ts().mod40, 0x96);
    EXPECT_EQ(ts().lastCar40, 0x17);
}

TEST_F(EffectsLevelTest, TremoloLeavesTheImagesUnmodulated) {
    start({{0x41, 3, 0x10, R, 0x4F}});
    ticks(2);
    // The last images hold what was sent, here with the modulator's 80h included, unlike after a
    // volume slide. car40 and mod40 stay at the plain volume: 14h + 10h = 24h, and 13h + 10h with
    // 80h = A3h.
    EXPECT_EQ(ts().lastCar40, 0x2F);
    EXPECT_EQ(ts().lastMod40, 0xAE);
    EXPECT_EQ(ts().car40, 0x24);
    EXPECT_EQ(ts().mod40, 0xA3);
    // Speed 4 moves 2 * 4 - 1 = 7 entries a step, one step on each of the two ticks.
    EXPECT_EQ(ts().wavePos, 14);
    start({{0x41, 3, 0x10, R, 0x40}});
    ticks(2);
    EXPECT_EQ(ts().wavePos, 2 * 2 * 7); // two steps a tick when the depth is not Fh
}

// The effect on row 1, after row 0 uploaded instrument 3; the row itself writes nothing then.
struct RegisterCase {
    uint8_t effect;
    uint8_t param;
    std::vector<Reg> expected;
};

TEST_F(EffectsLevelTest, RegisterCommandsActOnTheRowTickOnly) {
    // For commands 3 (carrier) and 13 (modulator) the high nibble picks the field and the low
    // nibble is its new value; neighbouring bits survive. So 3Ah turns 60h's F6h into A6h, and 23h
    // turns level 14h into D4h. 83h sets feedback 3 and keeps connection bit 1 and output bits
    // 20h: 27h. Commands 20 and 21 take a loudness, so the level is 3Fh minus the parameter, with
    // anything above 3Fh counting as 3Fh.
    const RegisterCase cases[] = {
        {3, 0x15, {{0, 0x2B, 0x25}}},
        {3, 0x23, {{0, 0x4B, 0xD4}}},
        {3, 0x3A, {{0, 0x6B, 0xA6}}},
        {3, 0x4A, {{0, 0x6B, 0xFA}}},
        {3, 0x5C, {{0, 0x8B, 0xC8}}},
        {3, 0x63, {{0, 0x8B, 0x43}}},
        {3, 0x7E, {{0, 0xEB, 0x06}}},
        {3, 0x83, {{0, 0xC3, 0x27}}},
        {3, 0x91, {}},
        {13, 0x15, {{0, 0x28, 0x25}}},
        {13, 0x23, {{0, 0x48, 0xD3}}},
        {13, 0x3A, {{0, 0x68, 0xA5}}},
        {13, 0x4A, {{0, 0x68, 0xFA}}},
        {13, 0x5C, {{0, 0x88, 0xC7}}},
        {13, 0x63, {{0, 0x88, 0x43}}},
        {13, 0x7F, {{0, 0xE8, 0x07}}},
        {13, 0x83, {{0, 0xC3, 0x27}}},
        {13, 0x0F, {}},
        {19, 0x03, {{0, 0xC3, 0x1B}}},
        {19, 0x01, {{0, 0xC3, 0x2B}}},
        {19, 0x04, {}},
        {20, 0x00, {{0, 0x48, 0xBF}}},
        {20, 0x3F, {{0, 0x48, 0x80}}},
        {20, 0x7F, {{0, 0x48, 0x80}}},
        {21, 0x3F, {{0, 0x4B, 0x00}}},
        {21, 0x00, {{0, 0x4B, 0x3F}}},
        {14, 0x02, {}},
        {11, 0x12, {}},
        {22, 0x12, {}},
        {0xFF, 0x12, {}},
    };
    for (const RegisterCase& c : cases) {
        // Speed 2 puts row 0 on tick 1 and row 1 on tick 3, so perTick[2] holds the command's
        // writes and perTick[3] the tick after it. Row 0 uploads the instrument again, which gives
        // each case the same starting values.
        start({{kEmpty, 3, kEmpty, 0, 0}, {kEmpty, kEmpty, kEmpty, c.effect, c.param}}, 2);
        const auto perTick = ticks(4);
        const std::string name = effectName(c.effect).letter + std::to_string(c.param);
        EXPECT_EQ(perTick[2], c.expected) << name;
        EXPECT_TRUE(perTick[3].empty()) << name;
        // Set even for numbers without a command, such as 22 and FFh.
        EXPECT_EQ(ts().effectActive, 1) << name;
        EXPECT_EQ(ts().volume, 0xFF) << name;
        // Commands 20 and 13 may write another level to 48h, yet this image stays as uploaded.
        EXPECT_EQ(ts().lastMod40, 0x93) << name;
    }
}

TEST_F(EffectsLevelTest, StereoAndWaveformSelection) {
    start({{kEmpty, kEmpty, kEmpty, 19, 0x03}});
    ticks(1);
    EXPECT_EQ(ts().outputBits, 0x10);
    struct Case {
        uint8_t param;
        Waveform expected;
    };
    // 6 has no waveform of its own and is expected to give the sine, like 0.
    for (const Case c : {Case{2, Waveform::RampDown}, Case{5, Waveform::PulseSine},
                         Case{0, Waveform::Sine}, Case{6, Waveform::Sine}}) {
        start({{kEmpty, kEmpty, kEmpty, 14, c.param}});
        ticks(1);
        EXPECT_EQ(ts().waveTable, waveformTable(c.expected)) << int{c.param};
    }
}

} // namespace
} // namespace marvolt
