// The effect names as data and the waveform tables computed once from their formulas.
#include "tracker/sound/effect_tables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marvolt {

namespace {
constexpr const char* kBlankName = "                  "; // 18
constexpr const char* kBlankShort = "          ";        // 10

// The index is the command number, so the row order must match EffectCommand: 'P' sits at 16.
// Commands without effect keep their letter and get blanks of full width.
constexpr std::array<EffectName, kEffectCommands + 1> kEffectNames = {{
    {' ', kBlankName, kBlankShort},
    {'A', "Speed change", "Speed"},
    {'B', "Jump to order", "Jump>order"},
    {'C', "Carrier parameter", "Car. param"},
    {'D', "Volume slide", "Volume sld"},
    {'E', "Note slide down", "Note sl Dn"},
    {'F', "Note slide up", "Note sl Up"},
    {'G', "Tone portamento", "Tone porta"},
    {'H', "Vibrato", "Vibrato"},
    {'I', "Retrig", "Retrig"},
    {'J', "Arpeggio", "Arpeggio"},
    {'K', kBlankName, kBlankShort},
    {'L', kBlankName, kBlankShort},
    {'M', "Mod. parameter", "Mod. param"},
    {'N', "Set waveform", "Waveform"},
    {'O', kBlankName, kBlankShort},
    {'P', "Break Pattern->Row", "Br pat>row"},
    {'Q', kBlankName, kBlankShort},
    {'R', "Tremolo", "Tremolo"},
    {'S', "Stereo control", "Stereo"},
    {'T', "Modulator volume", "Mod. vol"},
    {'U', "Carrier volume", "Car. vol"},
}};

using Table = std::array<uint8_t, kWaveformEntries>;

// The int8_t step keeps the sign in two's complement, so -127 is stored as 81h and waveValue reads
// -127 back.
uint8_t asByte(long v) {
    return static_cast<uint8_t>(static_cast<int8_t>(v));
}

// Phase is counted in table entries, 256 to a full cycle: 64 gives 1.0 and 192 gives -1.0.
double sineAt(double phase) {
    return std::sin(2.0 * std::numbers::pi * phase / kWaveformEntries);
}

struct WaveformTables {
    std::array<Table, kWaveforms> tables{};

    WaveformTables() {
        // The sine must be complete before the pulse-sine loop copies from it, hence the two
        // separate loops.
        Table& sine = tables[0];
        for (int i = 0; i < kWaveformEntries; ++i) {
            const auto at = static_cast<size_t>(i);
            sine[at] = asByte(std::lround(127.0 * sineAt(i + 0.29)));
            // Falls by one per entry from 127; only the last entry, 127 - 255 = -128, is raised to
            // -127.
            tables[1][at] = asByte(std::max(127 - i, -127));
            tables[2][at] = asByte(i <= 126 ? 127 : -127);
            // The offset of one entry puts the peak at entry 63 and exact zeros at 127 and 255.
            tables[3][at] = asByte(std::lround(127.0 * std::abs(sineAt(i + 1.0))));
        }
        // The pulse-sine is the sine's rising quarter, four times.
        for (size_t i = 0; i < kWaveformEntries; ++i) tables[4][i] = sine[i % 64];
    }
};

// Built on the first call and kept until the program ends, so pointers into the tables, such as
// TrackState::waveTable, stay valid.
const WaveformTables& waveformTables() {
    static const WaveformTables tables;
    return tables;
}
} // namespace

// Waveform numbers start at 1 and table indexes at 0; a number outside 1..5 falls back to the
// sine.
const uint8_t* waveformTable(Waveform waveform) {
    const auto number = static_cast<size_t>(waveform);
    const size_t index = number >= 1 && number <= kWaveforms ? number - 1 : 0;
    return waveformTables().tables[index].data();
}

const EffectName& effectName(int command) {
    if (command < 1 || command > kEffectCommands) return kEffectNames[0];
    return kEffectNames[static_cast<size_t>(command)];
}

} // namespace marvolt
