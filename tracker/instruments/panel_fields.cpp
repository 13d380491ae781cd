// The panel's field table and the shown texts and colours of its values.
#include "tracker/instruments/panel_fields.h"

#include <array>

#include "common/textui/colour_roles.h"

namespace marvolt {

namespace {

constexpr uint8_t kValueFg = colour::kYellow, kYesFg = colour::kGreen, kNoFg = colour::kRed,
                  kValueBg = colour::kBackgroundDark;
constexpr uint8_t kWaveformPictures = 0xE5; // the font's picture of waveform 0, then 1..7

using S = PanelShown;
using Stored = PanelStored;

// Two lines a field: its place, then how it is shown and the register bits it lives in.
// clang-format off
constexpr std::array<PanelFieldSpec, 15> kFields = {{
    {.name = "name line", .row = 18, .modulatorCol = 66, .carrierCol = 66, .width = 3},
    {.name = "connection", .row = 19, .modulatorCol = 67, .carrierCol = 67, .width = 2,
     .shown = S::Connection, .reg = opl::kFeedbackConnection, .bits = opl::kConnection},
    {.name = "feedback", .row = 20, .modulatorCol = 67, .carrierCol = 67, .width = 1,
     .shown = S::Digits, .reg = opl::kFeedbackConnection, .bits = opl::kFeedback},
    {.name = "tremolo", .row = 22, .modulatorCol = 60, .carrierCol = 75, .width = 3,
     .shown = S::YesNo, .reg = opl::kCharacter, .bits = opl::kTremolo},
    {.name = "vibrato", .row = 23, .modulatorCol = 60, .carrierCol = 75, .width = 3,
     .shown = S::YesNo, .reg = opl::kCharacter, .bits = opl::kVibrato},
    {.name = "sustain", .row = 24, .modulatorCol = 60, .carrierCol = 75, .width = 3,
     .shown = S::YesNo, .reg = opl::kCharacter, .bits = opl::kSustaining},
    {.name = "key scaling", .row = 25, .modulatorCol = 60, .carrierCol = 75, .width = 3,
     .shown = S::YesNo, .reg = opl::kCharacter, .bits = opl::kKeyScaling},
    {.name = "multiplier", .row = 26, .modulatorCol = 60, .carrierCol = 75, .width = 2, .digits = 2,
     .shown = S::Digits, .reg = opl::kCharacter, .bits = opl::kMultiplier},
    {.name = "level scaling", .row = 27, .modulatorCol = 60, .carrierCol = 75, .width = 1,
     .shown = S::Digits, .reg = opl::kLevel, .bits = opl::kLevelScaling},
    {.name = "volume", .row = 28, .modulatorCol = 60, .carrierCol = 75, .width = 2, .digits = 2,
     .shown = S::Digits, .reg = opl::kLevel, .bits = opl::kAttenuation, .stored = Stored::Inverted},
    {.name = "attack", .row = 29, .modulatorCol = 60, .carrierCol = 75, .width = 2, .digits = 2,
     .shown = S::Digits, .reg = opl::kAttackDecay, .bits = opl::kAttack},
    {.name = "decay", .row = 30, .modulatorCol = 60, .carrierCol = 75, .width = 2, .digits = 2,
     .shown = S::Digits, .reg = opl::kAttackDecay, .bits = opl::kDecay},
    {.name = "sustain level", .row = 31, .modulatorCol = 60, .carrierCol = 75, .width = 2,
     .digits = 2, .shown = S::Digits, .reg = opl::kSustainRelease, .bits = opl::kSustainLevel,
     .stored = Stored::Inverted},
    {.name = "release", .row = 32, .modulatorCol = 60, .carrierCol = 75, .width = 2, .digits = 2,
     .shown = S::Digits, .reg = opl::kSustainRelease, .bits = opl::kRelease},
    // Up to 7 on every chip, an OPL2 too (its help line says it has only 0 to 3).
    {.name = "waveform", .row = 33, .modulatorCol = 60, .carrierCol = 75, .width = 4,
     .shown = S::Waveform, .reg = opl::kWaveformSelect, .bits = opl::kWaveform,
     .stored = Stored::WholeImage},
}};
// clang-format on

// The register image a field lives in, writable or not as the instrument is.
template <typename In> auto& imageOf(In& instrument, uint8_t reg, OperatorRole column) {
    if (reg == opl::kFeedbackConnection) return instrument.fbConnection;
    return instrument.op(column).image(reg);
}

Text shownValue(PanelShown shown, int value) {
    switch (shown) {
    case S::YesNo: return value != 0 ? "yes" : "no ";
    case S::Connection: return value != 0 ? "AM" : "FM";
    case S::Waveform:
        return decimal(value) + "  " +
               static_cast<char>(static_cast<uint8_t>(kWaveformPictures + value));
    case S::Digits:
    case S::None: break;
    }
    return {};
}

uint8_t shownColour(PanelShown shown, int value) {
    if (shown != S::YesNo) return kValueFg;
    return value != 0 ? kYesFg : kNoFg;
}

} // namespace

int PanelFieldSpec::get(const Instrument& instrument, OperatorRole column) const {
    const uint8_t image = imageOf(instrument, reg, column);
    switch (stored) {
    case Stored::AsIs: return bits.get(image);
    case Stored::Inverted: return largest() - bits.get(image);
    case Stored::WholeImage: return image;
    }
    return 0;
}

void PanelFieldSpec::set(Instrument& instrument, OperatorRole column, int value) const {
    uint8_t& image = imageOf(instrument, reg, column);
    switch (stored) {
    case Stored::AsIs: image = bits.set(image, static_cast<uint8_t>(value)); break;
    case Stored::Inverted: image = bits.set(image, static_cast<uint8_t>(largest() - value)); break;
    case Stored::WholeImage: image = static_cast<uint8_t>(value); break;
    }
}

const PanelFieldSpec& panelField(int number) {
    return kFields[static_cast<size_t>(number - 1)];
}

int panelFieldColumn(const PanelFieldSpec& spec, OperatorRole column) {
    return column == OperatorRole::Modulator ? spec.modulatorCol : spec.carrierCol;
}

Field panelFieldOf(Instrument& instrument, int number, OperatorRole column) {
    const PanelFieldSpec& spec = panelField(number);
    Field field{.name = spec.name,
                .col = panelFieldColumn(spec, column),
                .row = spec.row,
                .width = spec.width,
                .digits = spec.digits,
                .largest = spec.largest(),
                .bg = kValueBg};
    if (!spec.hasValue()) return field;
    field.get = [&instrument, &spec, column] { return spec.get(instrument, column); };
    field.set = [&instrument, &spec, column](int v) { spec.set(instrument, column, v); };
    field.fg = shownColour(spec.shown, field.get());
    if (spec.shown != S::Digits)
        field.show = [shown = spec.shown](int v) { return shownValue(shown, v); };
    return field;
}

} // namespace marvolt
