// The instrument panel's fields as data: where each one stands for the modulator and the
// carrier, how wide it is cleared, how many digits its cursor walks, its largest value, the
// register bits it reads and writes, and how its value is shown.
#pragma once
#include <cstdint>
#include <string_view>

#include "common/instruments/instrument.h"
#include "common/textui/field.h"

namespace marvolt {

enum class PanelShown : uint8_t {
    None,       // the name line: drawn by the panel itself
    Digits,     // the value, left-filled with "0" to the field's digits
    YesNo,      // "yes" or "no "
    Connection, // "FM" or "AM"
    Waveform,   // the value, two blanks, then the waveform's picture
};

struct PanelFieldSpec {
    std::string_view name;
    int row = 0;
    int modulatorCol = 0;
    int carrierCol = 0; // the same cell as the modulator's for the channel's fields
    int width = 0;      // the cells cleared on entry
    int digits = 1;
    int largest = 0;
    PanelShown shown = PanelShown::None;
    // The shown value (the user's numbers: volume and sustain level count up to the loudest).
    int (*get)(const Instrument&, OperatorRole) = nullptr;
    // Stores a value 0..largest into the register bits, keeping the others.
    void (*set)(Instrument&, OperatorRole, int) = nullptr;
};

inline constexpr int kNameLineField = 1;
inline constexpr int kFirstPanelField = 2;
inline constexpr int kLastPanelField = 15;

// Field 1 (the name line, not selectable) to 15.
const PanelFieldSpec& panelField(int number);
int panelFieldColumn(const PanelFieldSpec& spec, OperatorRole column);

// The field over one column of an instrument, ready to draw or edit, in its shown colours.
Field panelFieldOf(Instrument& instrument, int number, OperatorRole column);

} // namespace marvolt
