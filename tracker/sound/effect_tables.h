// Constant data of the effect commands: their letters and names, the vibrato/tremolo waveform
// tables and the speed table.
#pragma once
#include <array>
#include <cstdint>

namespace marvolt {

inline constexpr int kEffectCommands = 21; // 1..21 = "A".."U"

enum EffectCommand : uint8_t {
    kEffectNone = 0,
    kEffectSpeed = 1,            // A
    kEffectJumpToOrder = 2,      // B
    kEffectCarrierParam = 3,     // C
    kEffectVolumeSlide = 4,      // D
    kEffectSlideDown = 5,        // E
    kEffectSlideUp = 6,          // F
    kEffectTonePortamento = 7,   // G
    kEffectVibrato = 8,          // H
    kEffectRetrig = 9,           // I
    kEffectArpeggio = 10,        // J
    kEffectModulatorParam = 13,  // M
    kEffectSetWaveform = 14,     // N
    kEffectBreakToRow = 16,      // P
    kEffectTremolo = 18,         // R
    kEffectStereo = 19,          // S
    kEffectModulatorVolume = 20, // T
    kEffectCarrierVolume = 21,   // U
};
inline constexpr int kWaveformEntries = 256;
inline constexpr int kWaveforms = 5;

// The waveform tables hold signed values stored as bytes (TrackState::waveTable points at one).
enum class Waveform : uint8_t { Sine = 1, RampDown = 2, Square = 3, AbsSine = 4, PulseSine = 5 };
const uint8_t* waveformTable(Waveform waveform);
inline int waveValue(const uint8_t* table, uint8_t pos) {
    return static_cast<int8_t>(table[pos]);
}

// Vibrato and tremolo steps per tick for a parameter's high nibble.
inline constexpr std::array<uint8_t, 16> kEffectSpeeds = {0,  1,  3,  5,  7,  9,  11, 13,
                                                          15, 17, 19, 21, 23, 25, 27, 29};

struct EffectName {
    char letter;
    const char* name;      // at most 18 characters; 18 blanks for the commands without effect
    const char* shortName; // at most 10 characters, for the player screen
};
// Command 1..21; any other number gives the blank name with letter ' '.
const EffectName& effectName(int command);

} // namespace marvolt
