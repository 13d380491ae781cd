// Which MIDI system the host side uses and what it connects to: MARVOLT_MIDI and
// MARVOLT_MIDI_API, read into plain settings that tests can also make by hand.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pc {

inline constexpr const char* kMidiVariable = "MARVOLT_MIDI";
inline constexpr const char* kMidiApiVariable = "MARVOLT_MIDI_API";
inline constexpr const char* kMidiPortName = "Marvolt"; // the client's and its input port's

enum class MidiSystem : uint8_t { Default, Alsa, Jack };

struct MidiSettings {
    bool off = false;       // MARVOLT_MIDI=none
    std::string keyboard{}; // also connect to the first source port whose name holds this
    MidiSystem system = MidiSystem::Default; // Default: the first RtMidi was built with
};

// MARVOLT_MIDI: unset or empty, the input port alone; "none" (any case), off; anything else a
// part of a source port's name. MARVOLT_MIDI_API: "alsa" or "jack"; any other value is said in
// `note` and the default system is used.
MidiSettings midiSettingsFrom(const std::optional<std::string>& midi,
                              const std::optional<std::string>& api, std::string& note);

// "ALSA", "JACK", for what is said to the user.
const char* midiSystemName(MidiSystem system);

} // namespace pc
