// midiSettingsFrom: the two variables, each value checked once here.
#include "platform/midi/midi_settings.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pc {

namespace {
struct SystemName {
    const char* value; // as MARVOLT_MIDI_API gives it
    MidiSystem system;
    const char* shown;
};
constexpr std::array<SystemName, 2> kSystems = {{
    {"alsa", MidiSystem::Alsa, "ALSA"},
    {"jack", MidiSystem::Jack, "JACK"},
}};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

MidiSettings midiSettingsFrom(const std::optional<std::string>& midi,
                              const std::optional<std::string>& api, std::string& note) {
    MidiSettings settings;
    const std::string named = midi.value_or("");
    if (lowerCase(named) == "none")
        settings.off = true;
    else
        settings.keyboard = named;
    const std::string asked = api.value_or("");
    if (asked.empty()) return settings;
    for (const SystemName& s : kSystems)
        if (lowerCase(asked) == s.value) {
            settings.system = s.system;
            return settings;
        }
    note = std::string(kMidiApiVariable) + "=" + asked +
           " is not a MIDI system; use alsa or jack (unset: ALSA)";
    return settings;
}

const char* midiSystemName(MidiSystem system) {
    for (const SystemName& s : kSystems)
        if (s.system == system) return s.shown;
    return "RtMidi's default";
}

} // namespace pc
