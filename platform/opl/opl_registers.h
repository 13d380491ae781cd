// The OPL2/OPL3 register map: register numbers and the fields inside them, named once for the
// card below and every program above it (header only, so every layer may include it).
// A register number here is the base of its group: an operator register adds the operator
// offset of the channel (carrier = modulator + 3), a channel register adds the channel index
// within its bank (0..8). The second bank of an OPL3 has the same layout.
#pragma once
#include <array>
#include <cstdint>

#include "platform/opl/bit_field.h"

namespace opl {

inline constexpr int kChannelsPerBank = 9;
inline constexpr uint8_t kCarrierOffset = 3; // the carrier's operator offset, from the modulator's

// Operator offset of channel index 0..8 within a bank (its modulator).
inline constexpr std::array<uint8_t, kChannelsPerBank> kOperatorOffsets = {
    0x00, 0x01, 0x02, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x12};

// ---- Chip-wide registers (no offset) ---------------------------------------------------------

// 01h  bit 5: waveform select enable (OPL2: waveforms other than sine need it).
inline constexpr uint8_t kTest = 0x01;
inline constexpr BitField kWaveformSelectEnable{5, 1};

// 02h, 03h: timer 1 and timer 2 counts.
inline constexpr uint8_t kTimer1Count = 0x02;
inline constexpr uint8_t kTimer2Count = 0x03;

// 04h  | 7         | 6           | 5           | 4..2 | 1            | 0            |
//      | IRQ reset | mask timer1 | mask timer2 |  -   | start timer2 | start timer1 |
inline constexpr uint8_t kTimerControl = 0x04;
inline constexpr uint8_t kTimerIrqReset = 0x80;
inline constexpr uint8_t kTimerMask1 = 0x40;
inline constexpr uint8_t kTimerMask2 = 0x20;
inline constexpr uint8_t kTimerStart2 = 0x02;
inline constexpr uint8_t kTimerStart1 = 0x01;

// Status register (read at the index port):
//      | 7   | 6            | 5            | 4..0                          |
//      | IRQ | timer 1 flag | timer 2 flag | 0 on an OPL3; OPL2 sets 1, 2  |
inline constexpr uint8_t kStatusIrq = 0x80;
inline constexpr uint8_t kStatusTimer1 = 0x40;
inline constexpr uint8_t kStatusTimer2 = 0x20;
inline constexpr uint8_t kStatusOpl2Bits = 0x06; // an OPL2 always shows these
inline constexpr uint8_t kStatusTimerBits = kStatusIrq | kStatusTimer1 | kStatusTimer2;
inline constexpr uint8_t kStatusTimer1Expired = kStatusIrq | kStatusTimer1;

// Second bank 04h: the six four-operator pair enables, one bit each (bits 0..5).
inline constexpr uint8_t kFourOperatorEnable = 0x04;
// Second bank 05h  bit 0: OPL3 mode (the second bank and the stereo bits work only with it).
inline constexpr uint8_t kOpl3Mode = 0x05;
inline constexpr BitField kOpl3Enable{0, 1};

// 08h  bit 7: CSM speech mode; bit 6: note select (keyboard split).
inline constexpr uint8_t kNoteSelectControl = 0x08;
inline constexpr BitField kCsmMode{7, 1};
inline constexpr BitField kNoteSelect{6, 1};

// BDh  | 7              | 6             | 5      | 4    | 3     | 2   | 1      | 0     |
//      | tremolo depth  | vibrato depth | rhythm | bass | snare | tom | cymbal | hihat |
inline constexpr uint8_t kRhythm = 0xBD;
inline constexpr BitField kTremoloDepth{7, 1};
inline constexpr BitField kVibratoDepth{6, 1};
inline constexpr BitField kRhythmMode{5, 1};
inline constexpr BitField kRhythmKeys{0, 5};

// ---- Operator registers (add the operator offset) --------------------------------------------

// 20h  | 7       | 6       | 5       | 4           | 3..0       |
//      | tremolo | vibrato | sustain | key scaling | multiplier |
inline constexpr uint8_t kCharacter = 0x20;
inline constexpr BitField kTremolo{7, 1};
inline constexpr BitField kVibrato{6, 1};
inline constexpr BitField kSustaining{5, 1};
inline constexpr BitField kKeyScaling{4, 1}; // envelope scaling with the key
inline constexpr BitField kMultiplier{0, 4};

// 40h  | 7..6                | 5..0                          |
//      | key scaling level   | attenuation (0 = loudest, 63) |
inline constexpr uint8_t kLevel = 0x40;
inline constexpr BitField kLevelScaling{6, 2};
inline constexpr BitField kAttenuation{0, 6};

// 60h  | 7..4        | 3..0       |
//      | attack rate | decay rate |
inline constexpr uint8_t kAttackDecay = 0x60;
inline constexpr BitField kAttack{4, 4};
inline constexpr BitField kDecay{0, 4};

// 80h  | 7..4                                | 3..0         |
//      | sustain level (0 = loudest, 15)     | release rate |
inline constexpr uint8_t kSustainRelease = 0x80;
inline constexpr BitField kSustainLevel{4, 4};
inline constexpr BitField kRelease{0, 4};

// E0h  | 7..3 | 2..0                                          |
//      |  -   | waveform (OPL2: 0..3, and only with 01h bit 5) |
inline constexpr uint8_t kWaveformSelect = 0xE0;
inline constexpr BitField kWaveform{0, 3};
inline constexpr BitField kOpl2Waveform{0, 2};
inline constexpr uint8_t kLastWaveformSelect = 0xF5; // E0h + the highest operator offset

// The five operator register groups in register order.
inline constexpr std::array<uint8_t, 5> kOperatorRegisters = {kCharacter, kLevel, kAttackDecay,
                                                              kSustainRelease, kWaveformSelect};

// The carrier's register of an operator register group.
constexpr uint8_t carrierRegister(uint8_t group) {
    return static_cast<uint8_t>(group + kCarrierOffset);
}

// ---- Channel registers (add the channel index 0..8) ------------------------------------------

// A0h: the low 8 bits of the F-number.
inline constexpr uint8_t kFrequencyLow = 0xA0;

// B0h  | 7..6 | 5      | 4..2  | 1..0               |
//      |  -   | key on | block | F-number bits 8..9 |
inline constexpr uint8_t kKeyOnBlock = 0xB0;
inline constexpr BitField kKeyOn{5, 1};
inline constexpr BitField kBlock{2, 3};
inline constexpr BitField kFrequencyHigh{0, 2};

// C0h  | 7..4                         | 3..1     | 0                    |
//      | OPL3 outputs D, C, B, A       | feedback | connection (1 = AM) |
// The outputs are named by the chip's pins; which speaker each reaches is the card's business
// (platform/opl/speakers.h).
inline constexpr uint8_t kFeedbackConnection = 0xC0;
inline constexpr BitField kOutputs{4, 4};
inline constexpr uint8_t kOutputA = 0x10;
inline constexpr uint8_t kOutputB = 0x20;
inline constexpr uint8_t kOutputsAB = kOutputA | kOutputB;
inline constexpr BitField kFeedback{1, 3};
inline constexpr BitField kConnection{0, 1};

// The three channel register groups, which take the channel index instead of the operator
// offset.
constexpr bool isChannelRegister(uint8_t reg) {
    return reg == kFrequencyLow || reg == kKeyOnBlock || reg == kFeedbackConnection;
}

} // namespace opl
