// Whether a MIDI system is there to open, asked before RtMidi tries: without one RtMidi and the
// system's own library print several lines each on standard error, where the program says one.
#pragma once
#include <optional>
#include <string>

#include "platform/midi/midi_settings.h"

namespace pc {

// Why `system` cannot be had ("no ALSA sequencer (/dev/snd/seq: No such file or directory)",
// "no JACK server (default)"), or nullopt when it can. JACK's own messages are silenced for
// the process from here on: what matters of them is said by the program.
std::optional<std::string> missingMidiSystem(MidiSystem system);

} // namespace pc
