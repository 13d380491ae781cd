// processRow: the columns of a Cell as register writes and TrackState fields, out-of-range Cell
// values, and the order-list walk at the end of a Pattern and of the song.

#include <functional>

#include "tests/tracker/sound/sound_fixture.h"

namespace marvolt {
namespace {

using testing::Reg;

// Track 1 plays voice 4: channel 4, first bank, operator offset 08h, channel register offset 3.
constexpr int kTrack = 1;

// Places Cells in Pattern 0, has processRow read them, and compares the register writes in order
// along with the Track state. The constructor starts pattern play, so tests begin from play-start
// values, and readRow moves straight to a row without playing the ones before it. State carries
// over between calls, so a test that needs a fresh Track calls playPattern again.
class RowSequencerTest : public testing::SoundTest {
  protected:
    RowSequencerTest() {
        // Each field has its own value, so a swap of modulator and carrier, or of two registers,
        // shows up in the expected writes.
        Instrument& in = song().instrument(3);
        in.mod20 = 0x21, in.car20 = 0x22, in.mod40 = 0x93, in.car40 = 0x14;
        in.mod60 = 0xF5, in.car60 = 0xF6, in.mod80 = 0x47, in.car80 = 0x48;
        in.modE0 = 0x01, in.carE0 = 0x02, in.fbConnection = 0x0B;
        // Marks slot 1: a 77h in register 2Bh shows that an out-of-range number fell back to it.
        song().instrument(1).car20 = 0x77;
        replay_.playPattern(0); // play-start Track states, Pattern 0 looped
        // Empties the log, so the first readRow returns nothing from the start of play.
        writes();
    }

    // Reads row `row` of Pattern 0 and returns the writes it made.
    std::vector<Reg> readRow(int row) {
        // Points at Track 1 of the row; processRow then goes through the Tracks from there and
        // leaves the index at the next row.
        replay().cellIndex = static_cast<uint16_t>(cellIndexOf(1, row));
        replay_.processRow();
        return writes();
    }
    Cell& at(int row) { return cell(0, kTrack, row); }
};

TEST_F(RowSequencerTest, InstrumentNoteAndVolume) {
    at(0) = {0x4A, 3, 0x05, 0, 0}; // A-4, F-number 580 = 244h
    // Ten operator writes come first, carrier before modulator, then the levels with the volume
    // added, C3h, and the note. B3h is written twice for the note: 1Ch has the key bit clear and
    // releases the old note, then 32h is key 20h + block 4 (10h) + the top F-number bits 2. C3h is
    // feedback 0Bh with output bits 20h.
    EXPECT_EQ(readRow(0), (std::vector<Reg>{{0, 0x2B, 0x22},
                                            {0, 0x4B, 0x14},
                                            {0, 0x6B, 0xF6},
                                            {0, 0x8B, 0x48},
                                            {0, 0xEB, 0x02},
                                            {0, 0x28, 0x21},
                                            {0, 0x48, 0x93},
                                            {0, 0x68, 0xF5},
                                            {0, 0x88, 0x47},
                                            {0, 0xE8, 0x01},
                                            {0, 0x48, 0x98}, // level 13h + 5, key scaling kept
                                            {0, 0x4B, 0x19},
                                            {0, 0xC3, 0x2B}, // stereo position 0: output bits 20h
                                            {0, 0xB3, 0x1C},
                                            {0, 0xA3, 0x44},
                                            {0, 0xB3, 0x32}}));
    const TrackState& ts = state(kTrack);
    EXPECT_EQ(ts.instrument, 3);
    EXPECT_EQ(ts.volume, 5);
    EXPECT_EQ(ts.note, 0x4A);
    EXPECT_EQ(ts.fnum, 580);
    EXPECT_EQ(ts.lastMod40, 0x98);
    EXPECT_EQ(ts.lastCar40, 0x19);
    EXPECT_EQ(ts.keyOn, 1);
    EXPECT_EQ(ts.triggered, 1);
    // 58 / 6 = 9 on meter B alone, because stereo position 0 feeds only that output.
    EXPECT_EQ(replay().vuB[kTrack], (63 - 5) / 6);
    EXPECT_EQ(replay().vuA[kTrack], 0);
    EXPECT_EQ(replay().playRow, 1);
    EXPECT_EQ(replay().cellIndex, cellIndexOf(1, 1));
}

TEST_F(RowSequencerTest, NewInstrumentWithoutVolumeKeepsTheInstrumentsLevels) {
    at(0) = {0x41, 3, kEmpty, 0, 0};
    const std::vector<Reg> regs = readRow(0);
    ASSERT_GE(regs.size(), 2u);
    // Without a volume column the instrument's own levels are the last writes of the row, after
    // the note.
    EXPECT_EQ((std::vector<Reg>(regs.end() - 2, regs.end())),
              (std::vector<Reg>{{0, 0x48, 0x93}, {0, 0x4B, 0x14}}));
    // FFh stands for "no volume given"; the meter then reads 63 / 6 = 10, its value for full
    // level.
    EXPECT_EQ(state(kTrack).volume, 0xFF);
    EXPECT_EQ(state(kTrack).lastMod40, 0x93);
    EXPECT_EQ(replay().vuB[kTrack], 10);
}

TEST_F(RowSequencerTest, MetersShowTheVolumeInForceBeforeTheRow) {
    at(0) = {0x41, 3, 5, 0, 0};
    at(1) = {0x41, 3, 0x20, 0, 0};
    at(2) = {0x41, kEmpty, kEmpty, 0, 0};
    readRow(0);
    readRow(1);
    // Row 1 brings 20h, but its meter still uses the 5 from row 0 and shows 9. The 20h appears one
    // row later as 31 / 6 = 5.
    EXPECT_EQ(replay().vuB[kTrack], (63 - 5) / 6);
    readRow(2);
    EXPECT_EQ(replay().vuB[kTrack], (63 - 0x20) / 6);
}

TEST_F(RowSequencerTest, InstrumentNumbersOutOfRange) {
    struct Case {
        uint8_t instrument;
        uint8_t recorded;
        size_t writes; // 13 for an upload; slot 99 again only rewrites its own levels
    };
    // 100 to 252 fall back to slot 1 and upload it. FDh and FEh leave instrument 99 recorded and
    // write nothing.
    for (const Case c : {Case{150, 1, 13}, Case{100, 1, 13}, Case{252, 1, 13}, Case{0xFD, 99, 0},
                         Case{0xFE, 99, 0}, Case{99, 99, 2}}) {
        // Brings the recorded instrument back to 99; otherwise a later case would find slot 1
        // already loaded by the one before.
        replay_.playPattern(0);
        writes();
        at(0) = {kEmpty, c.instrument, kEmpty, 0, 0};
        const std::vector<Reg> regs = readRow(0);
        EXPECT_EQ(state(kTrack).instrument, c.recorded) << int{c.instrument};
        ASSERT_EQ(regs.size(), c.writes) << int{c.instrument};
        if (c.writes == 13) {
            EXPECT_EQ(regs[0], (Reg{0, 0x2B, 0x77})) << int{c.instrument}; // slot 1's car20
        }
    }
}

TEST_F(RowSequencerTest, VolumeOutOfRangeLeavesTheVolume) {
    at(0) = {kEmpty, 3, 0x07, 0, 0};
    // Levels end at 3Fh, so 50h is ignored and the 7 from the first row stays in force.
    at(1) = {kEmpty, kEmpty, 0x50, 0, 0};
    readRow(0);
    EXPECT_TRUE(readRow(1).empty());
    EXPECT_EQ(state(kTrack).volume, 7);
}

// Trigger and cut: what reaches B0h for the kinds of Track.
TEST_F(RowSequencerTest, TriggerAndCutByTrackKind) {
    struct Case {
        const char* name;
        uint8_t kind;
        bool enabled;
        uint8_t note; // the second row's note; the first row plays E-4 (F-number 435 = 1B3h)
        std::vector<Reg> expected;
    };
    // The three note cases share the release and the low F-number byte and differ in the last
    // write: 32h has the key bit, 12h does not. F5h is semitone 5 (F-number 435 = 1B3h) in block
    // 7, giving 20h + 1Ch + 1 = 3Dh.
    const Case cases[] = {
        {"melodic note",
         kKindMelodic,
         true,
         0x4A,
         {{0, 0xB3, 0x1C}, {0, 0xA3, 0x44}, {0, 0xB3, 0x32}}},
        {"disabled note",
         kKindMelodic,
         false,
         0x4A,
         {{0, 0xB3, 0x1C}, {0, 0xA3, 0x44}, {0, 0xB3, 0x12}}},
        {"drum note",
         kKindBassDrum,
         true,
         0x4A,
         {{0, 0xB3, 0x1C}, {0, 0xA3, 0x44}, {0, 0xB3, 0x12}}},
        {"melodic cut", kKindMelodic, true, kNoteCut, {{0, 0xB3, 0x11}}},
        {"drum cut", kKindBassDrum, true, kNoteCut, {}},
        // F0h..FCh key their own semitone and block; FDh does nothing.
        {"note F5h", kKindMelodic, true, 0xF5, {{0, 0xB3, 0x1C}, {0, 0xA3, 0xB3}, {0, 0xB3, 0x3D}}},
        {"note FDh", kKindMelodic, true, 0xFD, {}},
    };
    for (const Case& c : cases) {
        // Restores the play-start state; kind and enabled belong to the song and outlast it, so
        // each case sets both.
        replay_.playPattern(0);
        song().track(kTrack).kind = c.kind;
        song().track(kTrack).enabled = c.enabled;
        at(0) = {0x45, kEmpty, kEmpty, 0, 0};
        at(1) = {c.note, kEmpty, kEmpty, 0, 0};
        // Sounds the first note and, by taking the log, keeps its writes out of the comparison
        // below.
        readRow(0);
        EXPECT_EQ(readRow(1), c.expected) << c.name;
        const bool cut = c.note == kNoteCut && c.kind == kKindMelodic;
        // keyOn is set for disabled and drum Tracks too, although their key bit stays clear on the
        // chip; only the melodic cut clears it.
        EXPECT_EQ(state(kTrack).keyOn, cut ? 0 : 1) << c.name;
        // Notes from F0h up leave the stored note and F-number alone, even F5h, which does sound
        // another pitch.
        EXPECT_EQ(state(kTrack).note, c.note < 0xF0 ? c.note : 0x45) << c.name;
        EXPECT_EQ(state(kTrack).fnum, c.note < 0xF0 ? 580 : 435) << c.name;
    }
}

TEST_F(RowSequencerTest, TonePortamentoRowNeitherKeysNorChangesThePitch) {
    at(0) = {0x41, kEmpty, kEmpty, 0, 0};
    at(1) = {0x48, kEmpty, kEmpty, 7, 0x10};
    readRow(0);
    EXPECT_TRUE(readRow(1).empty());
    const TrackState& ts = state(kTrack);
    // The new note is only remembered as pending; the sounding note and its F-number 345 are
    // unchanged.
    EXPECT_EQ(ts.pendingNote, 0x48);
    EXPECT_EQ(ts.note, 0x41);
    EXPECT_EQ(ts.fnum, 345);
    EXPECT_EQ(ts.triggered, 1); // from row 0: a glide row leaves it
    EXPECT_EQ(ts.effect, 7);
    EXPECT_EQ(ts.param, 0x10);
}

TEST_F(RowSequencerTest, ARowWithoutEffectEndsTheActiveOne) {
    at(0) = {0x45, kEmpty, kEmpty, 8, 0x41};
    at(1) = {kEmpty, kEmpty, kEmpty, 0, 0};
    readRow(0);
    // Set by hand because this test reads rows without running a tick between them.
    state(kTrack).effectActive = 1; // as the tick's runEffect leaves it
    // Ending an active effect writes the stored pitch again, undoing any bend: F-number 435 = 1B3h
    // gives B3h, then key 20h + block 10h + 1 = 31h.
    EXPECT_EQ(readRow(1), (std::vector<Reg>{{0, 0xA3, 0xB3}, {0, 0xB3, 0x31}}));
    EXPECT_EQ(state(kTrack).effect, 0);
    EXPECT_EQ(state(kTrack).effectActive, 0);

    // Parameter 0 means "use the last one", so param keeps 41h and zeroParam records that the Cell
    // held 0.
    at(2) = {kEmpty, kEmpty, kEmpty, 8, 0};
    readRow(2);
    EXPECT_EQ(state(kTrack).zeroParam, 1);
    EXPECT_EQ(state(kTrack).param, 0x41); // parameter memory
    EXPECT_TRUE(readRow(3).empty());      // effectActive clear: the effect stays in force
    EXPECT_EQ(state(kTrack).effect, 8);
    EXPECT_EQ(state(kTrack).zeroParam, 0);
}

TEST_F(RowSequencerTest, TrackWithoutChannelIsSkipped) {
    song().track(kTrack).voice = 21;
    song().track(kTrack).channel = kNoChannel;
    // Every column is filled, so an unskipped Track would change its state or write registers. The
    // row still advances the Cell index.
    at(0) = {0x41, 3, 5, 1, 3};
    EXPECT_TRUE(readRow(0).empty());
    EXPECT_EQ(state(kTrack).instrument, 99);
    EXPECT_EQ(state(kTrack).effect, 0);
    EXPECT_EQ(replay().cellIndex, cellIndexOf(1, 1));
}

TEST_F(RowSequencerTest, CellIndexOutsideThePatternReadsEmptyCells) {
    // Fewer Cells are left than a row has Tracks, so this read crosses the end of the Pattern.
    replay().cellIndex = kCellsPerPattern - 3; // a row that would run past the last Cell
    replay_.processRow();
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(replay().cellIndex, 1); // past the end: the Pattern starts again
}

// Reuses the row fixture, so these tests also start with Pattern 0 in pattern play.
class OrderWalkTest : public RowSequencerTest {
  protected:
    void playPatternThrough() {
        // The last of the kRows calls also takes the step at the Pattern's end, so on return the
        // next Pattern is set up or the replay has stopped.
        for (int row = 0; row < kRows; ++row) replay_.processRow();
    }
};

TEST_F(OrderWalkTest, SongWrapsToItsStartWithInitialSpeedAndStereo) {
    song().orderList[0] = 0, song().orderList[1] = 1;
    song().settings.initialSpeed = 6;
    // The fixture left pattern play running, and playSong on a running replay would only show the
    // player.
    replay_.stopPlay();
    replay_.playSong();
    replay().speed = 3; // as a speed effect would leave it
    playPatternThrough();
    EXPECT_EQ(replay().playOrder, 1);
    EXPECT_EQ(replay().pattern, &song().pattern(1));
    // Moving to the next entry keeps the changed speed; only the return to the song's start brings
    // back 6.
    EXPECT_EQ(replay().speed, 3);
    state(kTrack).outputBits = 0x10; // as a stereo effect would leave it
    playPatternThrough();
    EXPECT_TRUE(replay().playing);
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(replay().pattern, &song().pattern(0));
    EXPECT_EQ(replay().speed, 6);
    // The wrap applies the Track's stereo position 0 again, which replaces the 10h.
    EXPECT_EQ(state(kTrack).outputBits, 0x20);
    EXPECT_EQ(replay().playRow, 0);
    EXPECT_EQ(replay().cellIndex, 1);
}

TEST_F(OrderWalkTest, EntryZeroEmptyStopsAtTheSongsEnd) {
    song().orderList[3] = 2;
    replay_.playFromOrder(3);
    ASSERT_TRUE(replay().playing);
    EXPECT_EQ(replay().pattern, &song().pattern(2));
    // Entry 4 is empty, so the walk goes back to entry 0; that is empty as well, and the replay
    // stops with playOrder at 0.
    playPatternThrough();
    EXPECT_FALSE(replay().playing);
    EXPECT_EQ(replay().playOrder, 0);
}

TEST_F(OrderWalkTest, OrderIndexWrapsFrom255To0) {
    song().orderList[255] = 5;
    song().orderList[0] = 6;
    // A different Pattern in entry 1 shows if the wrap steps one entry too far.
    song().orderList[1] = 7;
    replay_.playFromOrder(255);
    playPatternThrough();
    EXPECT_EQ(replay().playOrder, 0);
    EXPECT_EQ(replay().pattern, &song().pattern(6));
}

TEST_F(OrderWalkTest, PatternPlayRepeatsThePattern) {
    replay_.playPattern(9);
    playPatternThrough();
    EXPECT_TRUE(replay().playing);
    EXPECT_EQ(replay().pattern, &song().pattern(9));
    // The order position is not advanced at the Pattern's end while the replay does not follow the
    // order list.
    EXPECT_EQ(replay().playOrder, 0);
}

} // namespace
} // namespace marvolt
