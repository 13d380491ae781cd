// The instrument panel's fields as data: where each one stands for the modulator and the
// carrier, how wide it is cleared, how many digits its cursor walks, how its value is shown, and
// the register bits it reads and writes, which also give its largest value.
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

// How a field's value sits in its register bits.
enum class PanelStored : uint8_t {
    AsIs,
    // As largest - value: volume and sustain level count up to the loudest, where the chip
    // counts attenuation down from it.
    Inverted,
    // The whole register image is the value, as typed; the bits give only the largest value.
    WholeImage,
};

struct PanelFieldSpec {
    std::string_view name;
    int row = 0;
    int modulatorCol = 0;
    int carrierCol = 0; // the same cell as the modulator's for the channel's fields
    int width = 0;      // the cells cleared on entry
    int digits = 1;
    PanelShown shown = PanelShown::None;
    // An operator register group (opl::kCharacter, ...), the column's operator's image of it;
    // or opl::kFeedbackConnection, the channel's image, the same for both columns.
    uint8_t reg = 0;
    opl::BitField bits{};
    PanelStored stored = PanelStored::AsIs;

    bool hasValue() const { return shown != PanelShown::None; }
    int largest() const { return bits.largest(); }
    // The shown value (the user's numbers: volume and sustain level count up to the loudest).
    int get(const Instrument& instrument, OperatorRole column) const;
    // Stores a value 0..largest() into the register bits, keeping the others.
    void set(Instrument& instrument, OperatorRole column, int value) const;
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
