// The panel's field table and the shown texts and colours of its values.
#include "tracker/instruments/panel_fields.h"

#include <array>

#include "common/textui/colour_roles.h"

namespace marvolt {

namespace {

constexpr uint8_t kValueFg = colour::kYellow, kYesFg = colour::kGreen, kNoFg = colour::kRed,
                  kValueBg = colour::kBackgroundDark;
constexpr uint8_t kWaveformPictures = 0xE5; // the font's picture of waveform 0, then 1..7
constexpr int kLoudestVolume = 63;          // attenuation 0
constexpr int kHighestSustainLevel = 15;    // sustain level bits 0

using Role = OperatorRole;

int connection(const Instrument& in, Role) {
    return in.connection();
}
void setConnection(Instrument& in, Role, int v) {
    in.setConnection(static_cast<uint8_t>(v));
}
int feedback(const Instrument& in, Role) {
    return in.feedback();
}
void setFeedback(Instrument& in, Role, int v) {
    in.setFeedback(static_cast<uint8_t>(v));
}

int tremolo(const Instrument& in, Role r) {
    return in.op(r).tremolo();
}
void setTremolo(Instrument& in, Role r, int v) {
    in.op(r).setTremolo(v != 0);
}
int vibrato(const Instrument& in, Role r) {
    return in.op(r).vibrato();
}
void setVibrato(Instrument& in, Role r, int v) {
    in.op(r).setVibrato(v != 0);
}
int sustaining(const Instrument& in, Role r) {
    return in.op(r).sustaining();
}
void setSustaining(Instrument& in, Role r, int v) {
    in.op(r).setSustaining(v != 0);
}
int keyScaling(const Instrument& in, Role r) {
    return in.op(r).keyScaling();
}
void setKeyScaling(Instrument& in, Role r, int v) {
    in.op(r).setKeyScaling(v != 0);
}
int multiplier(const Instrument& in, Role r) {
    return in.op(r).multiplier();
}
void setMultiplier(Instrument& in, Role r, int v) {
    in.op(r).setMultiplier(static_cast<uint8_t>(v));
}
int levelScaling(const Instrument& in, Role r) {
    return in.op(r).levelScaling();
}
void setLevelScaling(Instrument& in, Role r, int v) {
    in.op(r).setLevelScaling(static_cast<uint8_t>(v));
}
int volume(const Instrument& in, Role r) {
    return kLoudestVolume - in.op(r).attenuation();
}
void setVolume(Instrument& in, Role r, int v) {
    in.op(r).setAttenuation(static_cast<uint8_t>(kLoudestVolume - v));
}
int attack(const Instrument& in, Role r) {
    return in.op(r).attack();
}
void setAttack(Instrument& in, Role r, int v) {
    in.op(r).setAttack(static_cast<uint8_t>(v));
}
int decay(const Instrument& in, Role r) {
    return in.op(r).decay();
}
void setDecay(Instrument& in, Role r, int v) {
    in.op(r).setDecay(static_cast<uint8_t>(v));
}
int sustainLevel(const Instrument& in, Role r) {
    return kHighestSustainLevel - in.op(r).sustainLevel();
}
void setSustainLevel(Instrument& in, Role r, int v) {
    in.op(r).setSustainLevel(static_cast<uint8_t>(kHighestSustainLevel - v));
}
int release(const Instrument& in, Role r) {
    return in.op(r).release();
}
void setRelease(Instrument& in, Role r, int v) {
    in.op(r).setRelease(static_cast<uint8_t>(v));
}
int waveform(const Instrument& in, Role r) {
    return in.op(r).waveform();
}
void setWaveform(Instrument& in, Role r, int v) {
    in.op(r).setWaveform(static_cast<uint8_t>(v));
}

using S = PanelShown;

// name, row, modulator column, carrier column, width, digits, largest, shown, get, set
constexpr std::array<PanelFieldSpec, 15> kFields = {{
    {"name line", 18, 66, 66, 3, 1, 1, S::None},
    {"connection", 19, 67, 67, 2, 1, 1, S::Connection, connection, setConnection},
    {"feedback", 20, 67, 67, 1, 1, 7, S::Digits, feedback, setFeedback},
    {"tremolo", 22, 60, 75, 3, 1, 1, S::YesNo, tremolo, setTremolo},
    {"vibrato", 23, 60, 75, 3, 1, 1, S::YesNo, vibrato, setVibrato},
    {"sustain", 24, 60, 75, 3, 1, 1, S::YesNo, sustaining, setSustaining},
    {"key scaling", 25, 60, 75, 3, 1, 1, S::YesNo, keyScaling, setKeyScaling},
    {"multiplier", 26, 60, 75, 2, 2, 15, S::Digits, multiplier, setMultiplier},
    {"level scaling", 27, 60, 75, 1, 1, 3, S::Digits, levelScaling, setLevelScaling},
    {"volume", 28, 60, 75, 2, 2, 63, S::Digits, volume, setVolume},
    {"attack", 29, 60, 75, 2, 2, 15, S::Digits, attack, setAttack},
    {"decay", 30, 60, 75, 2, 2, 15, S::Digits, decay, setDecay},
    {"sustain level", 31, 60, 75, 2, 2, 15, S::Digits, sustainLevel, setSustainLevel},
    {"release", 32, 60, 75, 2, 2, 15, S::Digits, release, setRelease},
    {"waveform", 33, 60, 75, 4, 1, 7, S::Waveform, waveform, setWaveform},
}};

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
                .largest = spec.largest,
                .bg = kValueBg};
    if (spec.get == nullptr) return field;
    field.get = [&instrument, &spec, column] { return spec.get(instrument, column); };
    field.set = [&instrument, &spec, column](int v) { spec.set(instrument, column, v); };
    field.fg = shownColour(spec.shown, field.get());
    if (spec.shown != S::Digits)
        field.show = [shown = spec.shown](int v) { return shownValue(shown, v); };
    return field;
}

} // namespace marvolt
