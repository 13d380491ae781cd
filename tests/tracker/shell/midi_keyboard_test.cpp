// A MIDI keyboard on the running tracker: what reaches the chip, undo of what it wrote, its
// Start and Stop, its program change on the instrument editor, and a flood of it beside typing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/tracker/screens/midi_keyboard_fixture.h"
#include "tracker/sound/fnum_table.h"

namespace marvolt {
namespace {

using namespace pc::keys;
using testing::MidiKeyboardTest;

constexpr uint8_t kOn = 0x90, kOff = 0x80;
constexpr uint8_t kFrequencyLow = 0xA0, kKeyOnBlock = 0xB0, kKeyOnBit = 0x20;
constexpr uint8_t kCarrierLevel = 0x43; // of the first operator pair
constexpr uint8_t kOperatorOffsets[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
constexpr pc::BiosKey kCtrlZ = pc::ctrlLetter('z'), kCtrlY = pc::ctrlLetter('y');

struct Reg {
    uint8_t bank, reg, value;
    bool operator==(const Reg&) const = default;
};

// The pitch of a note byte in channel 1..9, keyed on or off.
std::vector<Reg> pitch(int channel, uint8_t note, bool keyOn) {
    const int index = channel - 1;
    const int semitone = note & 0x0F, octave = note >> 4;
    const auto low = static_cast<uint8_t>(kFrequencyLow + index);
    const auto high = static_cast<uint8_t>(kKeyOnBlock + index);
    return {{0, low, fnumLow(semitone)},
            {0, high,
             static_cast<uint8_t>(octave << 2 | fnumHigh(semitone) | (keyOn ? kKeyOnBit : 0))}};
}

class MidiChipTest : public MidiKeyboardTest {
  protected:
    void startLogging() {
        startWithMidi();
        run_.card.setLogging(true);
    }
    // The writes since the last call: all of them, or only the pitch registers.
    std::vector<Reg> writes(bool pitchOnly) {
        std::vector<Reg> regs;
        for (const pc::OplWrite& w : run_.card.takeLog())
            if (!pitchOnly || (w.reg >= kFrequencyLow && w.reg <= kKeyOnBlock + 8))
                regs.push_back({w.bank, w.reg, w.value});
        return regs;
    }
    int channelOf(int track) { return app_.song.tracks[static_cast<size_t>(track)].channel; }
    uint8_t lastWriteTo(const std::vector<Reg>& regs, uint8_t reg) {
        for (auto it = regs.rbegin(); it != regs.rend(); ++it)
            if (it->reg == reg) return it->value;
        ADD_FAILURE() << "no write to " << int{reg};
        return 0;
    }
};

TEST_F(MidiChipTest, HeldNoteSoundsUntilItsNoteOff) {
    startLogging();
    session_.press(kF1); // the order list: played notes only sound
    (void)writes(false);
    const int channel = channelOf(1);
    const auto carrierLevel = static_cast<uint8_t>(kCarrierLevel + kOperatorOffsets[channel - 1]);
    const uint8_t attenuation = app_.song.instruments[1].car40 & 0x3F;
    for (const uint8_t velocity : {127, 64}) {
        play({kOn, 60, velocity});
        const std::vector<Reg> on = writes(false);
        const std::vector<Reg> keyOn = pitch(channel, 0x41, true);
        EXPECT_EQ(std::vector<Reg>(on.end() - 2, on.end()), keyOn) << int{velocity};
        const int extra = velocity == 127 ? 0 : 63 - 32; // round(64 * 63 / 127) = 32
        EXPECT_EQ(lastWriteTo(on, carrierLevel) & 0x3F, std::min(attenuation + extra, 63))
            << int{velocity};
        session_.advanceTicks(50);
        EXPECT_EQ(writes(false), std::vector<Reg>{}) << "held: nothing keys it off";
        play({kOff, 60, 0});
        EXPECT_EQ(writes(false), pitch(channel, 0x41, false));
    }
    EXPECT_FALSE(app_.song.modified);
}

TEST_F(MidiChipTest, NoteOffLeavesAChannelThatSoundsAnotherNote) {
    startLogging();
    session_.press(kF1);
    play({kOn, 60, 100, kOn, 64, 100}); // both on the cursor Track's channel
    (void)writes(false);
    play({kOff, 60, 0});
    EXPECT_EQ(writes(false), std::vector<Reg>{});
    play({kOff, 64, 0});
    EXPECT_EQ(writes(false), pitch(channelOf(1), 0x45, false));
}

TEST_F(MidiChipTest, ChordNotesKeyOffTheirOwnChannels) {
    startLogging();
    play({kOn, 60, 100, 64, 100}); // Tracks 1 and 2 of the pattern editor
    const int first = channelOf(1), second = channelOf(2);
    ASSERT_NE(first, second);
    const std::vector<Reg> on = writes(true);
    EXPECT_EQ(lastWriteTo(on, static_cast<uint8_t>(kKeyOnBlock + first - 1)),
              pitch(first, 0x41, true)[1].value);
    EXPECT_EQ(lastWriteTo(on, static_cast<uint8_t>(kKeyOnBlock + second - 1)),
              pitch(second, 0x45, true)[1].value);
    play({kOff, 64, 0});
    EXPECT_EQ(writes(true), pitch(second, 0x45, false));
    play({kOff, 60, 0});
    EXPECT_EQ(writes(true), pitch(first, 0x41, false));
}

TEST_F(MidiKeyboardTest, ChordIsOneUndoStep) {
    startWithMidi();
    play({kOn, 60, 100, kOff, 60, 0});                                 // a note on row 0
    play({kOn, 62, 100, 65, 100, 69, 100, kOff, 62, 0, 65, 0, 69, 0}); // a chord on row 1
    ASSERT_EQ(pattern(0).at(3, 1).note, 0x4A);
    ASSERT_EQ(app_.editor.cursorRow, 2);
    session_.press(kCtrlZ);
    for (int track = 1; track <= 3; ++track) EXPECT_EQ(pattern(0).at(track, 1), Cell{}) << track;
    EXPECT_EQ(pattern(0).at(1, 0).note, 0x41);
    EXPECT_EQ(app_.editor.cursorRow, 1);
    EXPECT_NE(status().find("Undo: chord"), std::string::npos) << status();
    session_.press(kCtrlZ);
    EXPECT_EQ(pattern(0).at(1, 0), Cell{});
    EXPECT_EQ(app_.editor.cursorRow, 0);
    session_.press(kCtrlY);
    session_.press(kCtrlY);
    EXPECT_EQ(pattern(0).at(2, 1).note, 0x46);
    EXPECT_EQ(pattern(0).at(3, 1).note, 0x4A);
}

TEST_F(MidiKeyboardTest, StartAndStopArePlayAndStop) {
    startWithMidi();
    app_.song.orderList[0] = 0;
    play({0xFA});
    session_.waitIdle();
    EXPECT_TRUE(app_.replay.isPlaying());
    EXPECT_EQ(app_.screenId, kScreenPlayer); // as F5 from the pattern editor
    play({0xFC});
    session_.waitIdle();
    EXPECT_FALSE(app_.replay.isPlaying());
}

TEST_F(MidiKeyboardTest, ProgramChangeOnTheInstrumentEditorEditsThatInstrument) {
    startWithMidi();
    session_.press(kF3);
    app_.song.instruments[10].car40 = 0x2A;
    play({0xC0, 9});
    EXPECT_EQ(app_.editor.currentInstrument, 10);
    EXPECT_EQ(app_.instrumentEditor.currentSlot(), 10);
    EXPECT_EQ(app_.editor.editInstrument.car40, 0x2A);
}

// The keys typed while thousands of MIDI bytes wait are each taken at once, in order, and no
// byte of the flood is lost.
TEST_F(MidiKeyboardTest, FloodNeitherLosesNorDelaysTypedKeys) {
    startWithMidi();
    typeKeys({kRight, kRight, kRight, kRight}); // the volume's tens: played notes only sound
    std::vector<uint8_t> flood;
    for (int i = 0; i < 1000; ++i) {
        const auto note = static_cast<uint8_t>(36 + i % 48);
        flood.insert(flood.end(), {0xFE, kOn, note, 100, kOff, note, 0});
    }
    flood.insert(flood.end(), {0xC0, 41}); // the flood's last message
    mpu_.receive(flood);
    for (const char c : std::string("3127")) {
        session_.press(key(c));
        EXPECT_TRUE(midiWaiting()) << "the key waited for the flood";
    }
    EXPECT_EQ(pattern(0).at(1, 0).volume, 63 - 31);
    EXPECT_EQ(pattern(0).at(1, 1).volume, 63 - 27);
    while (midiWaiting()) session_.step();
    EXPECT_EQ(app_.editor.currentInstrument, 42);
    EXPECT_TRUE(app_.midi.held.empty());
    EXPECT_EQ(mpu_.dropped(), 0u);
}

} // namespace
} // namespace marvolt
