// The settings lines as a table: label, colour and the switch each line shows and toggles.
#include "tracker/screens/settings_lines.h"

#include <array>

#include "common/textui/colour_roles.h"
#include "common/textui/text_screen.h"
#include "platform/opl/opl_registers.h"
#include "tracker/screens/track_setup.h"

namespace marvolt {

namespace {
constexpr uint8_t kLabelFg = colour::kWhite, kDimFg = colour::kRed,
                  kBaseSpeedFg = colour::kVeryDark, kBg = colour::kBackgroundDark;
constexpr int kValueColumn = 79;

enum class Switch { None, Opl3, Stereo, FlipStereo, Rhythm, Tremolo, Vibrato };

struct LineSpec {
    int line;
    const char* label;
    Switch shows;
};
constexpr std::array<LineSpec, 8> kLines = {{
    {kBaseSpeedLine, "(B)asespeed: 32", Switch::None},
    {kInitialSpeedLine, "(I)nit.Spd : ", Switch::None},
    {kOpl3Line, "(O)PL3     :  ", Switch::Opl3},
    {kStereoLine, "(S)tereo   :  ", Switch::Stereo},
    {kFlipStereoLine, "(F)lip L/R :  ", Switch::FlipStereo},
    {kRhythmLine, "(R)hythm   :  ", Switch::Rhythm},
    {kTremoloLine, "4.8 dB trem:  ", Switch::Tremolo},
    {kVibratoLine, "14 cent vib:  ", Switch::Vibrato},
}};

// The switch a line shows; null for the speed lines.
template <typename Settings, typename Flag>
Flag* switchOf(Settings& settings, Flag& flipStereo, Switch which) {
    switch (which) {
    case Switch::Opl3: return &settings.opl3;
    case Switch::Stereo: return &settings.stereo;
    case Switch::FlipStereo: return &flipStereo;
    case Switch::Rhythm: return &settings.rhythm;
    case Switch::Tremolo: return &settings.tremoloDepth;
    case Switch::Vibrato: return &settings.vibratoDepth;
    case Switch::None: break;
    }
    return nullptr;
}

const LineSpec* specOf(int line) {
    for (const LineSpec& spec : kLines)
        if (spec.line == line) return &spec;
    return nullptr;
}

uint8_t labelColour(int line, bool opl3Present) {
    if (line == kBaseSpeedLine) return kBaseSpeedFg;
    if (line == kRhythmLine || (line == kOpl3Line && !opl3Present)) return kDimFg;
    return kLabelFg;
}
} // namespace

void settingsLeft(Song& song, int line) {
    song.modified = true;
    if (line == kInitialSpeedLine) --song.settings.initialSpeed;
}

RegisterWrites settingsRight(Song& song, bool& flipStereo, int line) {
    song.modified = true;
    SongSettings& s = song.settings;
    if (line == kInitialSpeedLine) ++s.initialSpeed;
    // The rhythm setting is kept from the file but never switched on.
    const LineSpec* spec = specOf(line);
    if (spec && spec->shows != Switch::Rhythm)
        if (bool* flag = switchOf(s, flipStereo, spec->shows)) *flag = !*flag;
    s.depthRegister = s.depthImage();
    computeStereoTable(s, flipStereo);
    return {{0, opl::kRhythm, s.depthRegister},
            {1, opl::kOpl3Mode, opl::kOpl3Enable.set(0, s.opl3)}};
}

TextSpans settingsValues(const SongSettings& settings, bool flipStereo) {
    const bool flip = flipStereo;
    TextSpans spans{
        {kValueColumn, kInitialSpeedLine, hexByte(settings.initialSpeed), kLabelFg, kBg}};
    for (const LineSpec& spec : kLines)
        if (const bool* flag = switchOf(settings, flip, spec.shows))
            spans.push_back({kValueColumn, spec.line,
                             std::string(1, static_cast<char>(switchMark(*flag))), kLabelFg, kBg});
    return spans;
}

TextSpans settingsLines(const SongSettings& settings, bool flipStereo, bool opl3Present) {
    TextSpans spans{{kSettingsColumn, 17, "Settings", kLabelFg, kBg}};
    for (const LineSpec& spec : kLines)
        spans.push_back(
            {kSettingsColumn, spec.line, spec.label, labelColour(spec.line, opl3Present), kBg});
    const TextSpans values = settingsValues(settings, flipStereo);
    spans.insert(spans.end(), values.begin(), values.end());
    return spans;
}

} // namespace marvolt
