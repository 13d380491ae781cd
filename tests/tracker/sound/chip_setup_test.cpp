// Chip initialisation, reset, the start-up voice, instrument upload and the note preview as the
// register sequences the chip receives.

#include "tests/tracker/sound/sound_fixture.h"

namespace marvolt {
namespace {

using testing::Reg;

class ChipSetupTest : public testing::SoundTest {
  protected:
    // Both banks' 01h..F4h cleared in ascending order, then `tail`.
    static std::vector<Reg> clearedThen(const std::vector<Reg>& tail) {
        std::vector<Reg> regs;
        for (int bank = 0; bank < 2; ++bank)
            for (int r = 0x01; r <= 0xF4; ++r)
                regs.push_back({static_cast<uint8_t>(bank), static_cast<uint8_t>(r), 0});
        regs.insert(regs.end(), tail.begin(), tail.end());
        return regs;
    }

    Instrument distinctInstrument() {
        Instrument in;
        in.mod20 = 0x21, in.car20 = 0x22, in.mod40 = 0x93, in.car40 = 0x14;
        in.mod60 = 0xF5, in.car60 = 0xF6, in.mod80 = 0x47, in.car80 = 0x48;
        in.modE0 = 0x01, in.carE0 = 0x02, in.fbConnection = 0x0B;
        return in;
    }
};

TEST_F(ChipSetupTest, InitChipClearsBothBanksAndSetsStartValues) {
    replay_.initChip();
    EXPECT_EQ(writes(), clearedThen({{0, 0x01, 0x20},
                                     {0, 0xB0, 0x11},
                                     {0, 0x04, 0x60},
                                     {0, 0x04, 0x80},
                                     {0, 0x08, 0x40},
                                     {0, 0xBD, 0x00},
                                     {1, 0x04, 0x00},
                                     {1, 0x05, 0x01}}));
}

TEST_F(ChipSetupTest, ResetChipLeavesOpl3Mode) {
    replay_.resetChip();
    EXPECT_EQ(writes(),
              clearedThen({{0, 0x01, 0x20}, {0, 0x04, 0x60}, {0, 0x04, 0x80}, {1, 0x05, 0x00}}));
}

TEST_F(ChipSetupTest, DefaultVoiceInTheFirstBankChannels) {
    replay_.loadDefaultVoices();
    const std::vector<Reg> all = writes();
    ASSERT_EQ(all.size(), 9u * 12u);
    const std::vector<Reg> channel9(all.end() - 12, all.end()); // operator offset 12h, channel 8
    EXPECT_EQ(channel9, (std::vector<Reg>{{0, 0x32, 0x01},
                                          {0, 0x52, 0x10},
                                          {0, 0x72, 0xF0},
                                          {0, 0x92, 0x77},
                                          {0, 0x35, 0x01},
                                          {0, 0x55, 0x00},
                                          {0, 0x75, 0xF0},
                                          {0, 0x95, 0x77},
                                          {0, 0xA8, 0x00},
                                          {0, 0xC8, 0x01},
                                          {0, 0xF2, 0x01},
                                          {0, 0xF5, 0x01}}));
    EXPECT_EQ(all[0], (Reg{0, 0x20, 0x01}));
    EXPECT_EQ(all[8], (Reg{0, 0xA0, 0x00}));
}

TEST_F(ChipSetupTest, LoadInstrumentUploadsTheSlotWithTheTracksOutputBits) {
    song().instrument(7) = distinctInstrument();
    state(3).outputBits = 0x20;
    replay_.loadInstrument(7, 12, 3); // second bank, operator offset 02h, channel register offset 2
    EXPECT_EQ(writes(), (std::vector<Reg>{{1, 0x22, 0x21},
                                          {1, 0x25, 0x22},
                                          {1, 0x42, 0x93},
                                          {1, 0x45, 0x14},
                                          {1, 0x62, 0xF5},
                                          {1, 0x65, 0xF6},
                                          {1, 0x82, 0x47},
                                          {1, 0x85, 0x48},
                                          {1, 0xE2, 0x01},
                                          {1, 0xE5, 0x02},
                                          {1, 0xC2, 0x2B}}));
}

TEST_F(ChipSetupTest, PreviewNoteCutsRestoresAndKeysAtTheCursorCellsVolume) {
    song().instrument(5) = distinctInstrument();
    cell(2, 4, 10).volume = 0x30; // mod40 93h: level 13h + 30h = 3Fh at most; car40 14h: 44h → 3Fh
    state(1).outputBits = 0x10;
    // Slot 5, the Cell of Pattern 2, Track 4, row 10; channel 4: operator offset 08h; A in
    // octave 4: F-number 244h.
    replay_.previewNote(0x4A, 4, 1, 5, cell(2, 4, 10).volume);
    EXPECT_EQ(writes(), (std::vector<Reg>{{0, 0x48, 0x3F},
                                          {0, 0x4B, 0x3F},
                                          {0, 0x88, 0xFF},
                                          {0, 0x8B, 0xFF},
                                          {0, 0xB3, 0x20},
                                          {0, 0xB3, 0x1F},
                                          {0, 0x88, 0x47},
                                          {0, 0x8B, 0x48},
                                          {0, 0x48, 0x93},
                                          {0, 0x4B, 0x14},
                                          {0, 0x48, 0xBF},
                                          {0, 0x4B, 0x3F},
                                          {0, 0xC3, 0x1B},
                                          {0, 0xA3, 0x44},
                                          {0, 0xB3, 0x32}}));
}

TEST_F(ChipSetupTest, PreviewNoteVolumeAbove63CountsAsZeroAndFDhAndAboveSoundNothing) {
    song().instrument(1) = distinctInstrument();
    cell(0, 1, 0).volume = 0x40;
    replay_.previewNote(0x41, 1, 1, 1, cell(0, 1, 0).volume);
    const std::vector<Reg> regs = writes();
    ASSERT_EQ(regs.size(), 15u);
    EXPECT_EQ(regs[10], (Reg{0, 0x40, 0x93})); // the instrument's own level
    EXPECT_EQ(regs[11], (Reg{0, 0x43, 0x14}));
    for (uint8_t note : {0xFD, 0xFE, 0xFF}) {
        replay_.previewNote(note, 1, 1, 1, cell(0, 1, 0).volume);
        EXPECT_TRUE(writes().empty()) << int{note};
    }
}

} // namespace
} // namespace marvolt
