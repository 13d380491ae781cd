// The help texts of the instrument editor.
#include "tracker/instruments/instrument_help.h"

#include "common/textui/colour_roles.h"
#include "tracker/instruments/panel_fields.h"

namespace marvolt {

namespace {

constexpr int kLineWidth = 79;
constexpr int kFirstHelpRow = 10;
constexpr uint8_t kHelpFg = colour::kWhite, kHelpBg = colour::kBackgroundLight;

Text padded(const char* text, int width = kLineWidth) {
    Text t(text);
    t.resize(static_cast<size_t>(width), ' ');
    return t;
}

HelpLines lines(const char* a, const char* b = "", const char* c = "") {
    return {padded(a), padded(b), padded(c)};
}

const HelpLines& longNameHelp() {
    static const HelpLines kLines =
        lines("This is the long name of the instrument.", "Press alt+d to delete this instrument.");
    return kLines;
}

// The two lines of the DOS-name help are stored 78 and 80 characters wide.
const HelpLines& dosNameHelp() {
    static const HelpLines kLines = {
        padded("The dos-name, if you now save, it will have this name on the disk.", 78),
        padded("Load instrument pressing (Enter), save instrument pressing (Ctrl+O)", 80),
        padded("")};
    return kLines;
}

// Fields 2 to 15.
const std::array<HelpLines, 14>& fieldHelp() {
    static const std::array<HelpLines, 14> kLines = {{
        lines("Connection, two choices, FM and AM, the FM gives you more complex sounds,",
              "0 = FM, >0 = AM."),
        lines("Feedback strength, the amount of modulator feedback, if a lot, noise is",
              "generated.", "0-7"),
        lines("Tremolo, the volume vibrato.", "", "0 = no, >0 = yes."),
        lines("Vibrato.", "", "0 = no, >0 = yes."),
        lines("Sustaining sound, if this is set, the sound stays on sustain level until it's",
              "cut.", "0 = no, >0 = yes."),
        lines("Envelope scaling.", "", "0 = no, >0 = yes."),
        lines("Frequency multiplier, from 0 to 15."),
        lines("Key scaling level, 0-3."),
        lines("Volume, 0-63."),
        lines("Attack rate, 0-15."),
        lines("Decay rate, 0-15."),
        lines("Sustain level, 0-15."),
        lines("Release rate, 0-15."),
        lines("Waveform select, 0-7, in opl2 there are just 0-3.", "0 is normal sinewave."),
    }};
    return kLines;
}

} // namespace

const HelpLines& instrumentHelp(InstrumentFocus focus, int panelField) {
    switch (focus) {
    case InstrumentFocus::LongName: return longNameHelp();
    case InstrumentFocus::DosName: return dosNameHelp();
    case InstrumentFocus::Panel: break;
    }
    return fieldHelp()[static_cast<size_t>(panelField - kFirstPanelField)];
}

void drawInstrumentHelp(TextScreen& screen, InstrumentFocus focus, int panelField) {
    const HelpLines& help = instrumentHelp(focus, panelField);
    for (size_t i = 0; i < help.size(); ++i)
        screen.writeAt(1, kFirstHelpRow + static_cast<int>(i), help[i], kHelpFg, kHelpBg);
}

} // namespace marvolt
