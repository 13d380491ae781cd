// MidiHost: one RtMidi input with a virtual port, which RtMidi also subscribes to the keyboard's
// source when one is named (ALSA and JACK both take a connection on a virtual port's object).
#include "platform/midi/midi_host.h"

#include <RtMidi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/host_messages.h"
#include "platform/midi/keyboard_watch.h"
#include "platform/midi/midi_system_probe.h"
#include "platform/midi/mpu401.h"

namespace pc {

namespace {
// ALSA's sources are listed for the watch by a client of its own, so that no sequencer handle
// is used by two threads at once. JACK's are listed by the port's own client: JACK's calls are
// safe from any thread, and a second client in the same process can crash libjack when one of
// them takes its port away.
constexpr const char* kWatchClientName = "Marvolt watch";

MidiSystem resolvedSystem(MidiSystem asked) {
    if (asked != MidiSystem::Default) return asked;
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    if (apis.empty()) return MidiSystem::Default;
    if (apis.front() == RtMidi::LINUX_ALSA) return MidiSystem::Alsa;
    if (apis.front() == RtMidi::UNIX_JACK) return MidiSystem::Jack;
    return MidiSystem::Default;
}

RtMidi::Api rtMidiApi(MidiSystem system) {
    switch (system) {
    case MidiSystem::Alsa: return RtMidi::LINUX_ALSA;
    case MidiSystem::Jack: return RtMidi::UNIX_JACK;
    case MidiSystem::Default: break;
    }
    return RtMidi::UNSPECIFIED;
}

std::vector<std::string> sourceNames(RtMidiIn& input) {
    std::vector<std::string> names;
    const unsigned count = input.getPortCount();
    for (unsigned i = 0; i < count; ++i) names.push_back(input.getPortName(i));
    return names;
}

bool holdsIgnoringCase(const std::string& name, const std::string& part) {
    const auto same = [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    };
    return std::search(name.begin(), name.end(), part.begin(), part.end(), same) != name.end();
}

std::string listed(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

void ignoreErrors(RtMidiError::Type, const std::string&, void*) {}

std::vector<std::string> sourceNamesOrNone(RtMidiIn& input) {
    try {
        return sourceNames(input);
    } catch (...) {
        return {}; // a MIDI system that has gone has no sources
    }
}
} // namespace

// RtMidi calls back on threads of its own: ALSA's input thread, JACK's process thread.
struct MidiHost::Ports {
    Ports(MidiSystem system, Mpu401& mpu, HostMessages& messages)
        : messages(messages), input(rtMidiApi(system), kMidiPortName) {
        input.setErrorCallback(onError, this);
        input.ignoreTypes(true, true, true);
        input.setCallback(onMessage, &mpu);
    }

    static void onMessage(double /*deltaSeconds*/, std::vector<unsigned char>* bytes, void* mpu) {
        static_cast<Mpu401*>(mpu)->receive(*bytes);
    }

    // While opening (the program's thread) the first error is kept for the note; once open,
    // the first one is said on the status line.
    static void onError(RtMidiError::Type type, const std::string& text, void* self) {
        Ports& ports = *static_cast<Ports*>(self);
        if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
        if (!ports.open) {
            std::lock_guard guard(ports.errorMutex);
            if (ports.openError.empty()) ports.openError = text;
            return;
        }
        if (!ports.errorSaid.exchange(true)) ports.messages.post("MIDI: " + text);
    }

    // The first error while opening, or none; taken once each step of the opening is done.
    std::string takeOpenError() {
        std::lock_guard guard(errorMutex);
        return std::exchange(openError, {});
    }

    HostMessages& messages;
    std::atomic<bool> open{false};
    std::atomic<bool> errorSaid{false};
    std::mutex errorMutex; // an input thread may report while the program's thread opens
    std::string openError;
    RtMidiIn input; // last: it calls back into the rest
};

MidiHost::MidiHost() = default;
MidiHost::~MidiHost() = default;

std::unique_ptr<MidiHost> MidiHost::open(const MidiSettings& settings, Mpu401& mpu,
                                         HostMessages& messages, std::string& note) {
    if (settings.off) return nullptr;
    const MidiSystem system = resolvedSystem(settings.system);
    if (const std::optional<std::string> missing = missingMidiSystem(system)) {
        note = "MIDI off: " + *missing;
        return nullptr;
    }
    std::unique_ptr<MidiHost> host(new MidiHost());
    try {
        host->ports_ = std::make_unique<Ports>(system, mpu, messages);
        Ports& ports = *host->ports_;
        ports.input.openVirtualPort(kMidiPortName);
        if (const std::string error = ports.takeOpenError(); !error.empty()) {
            note = "MIDI off: " + error;
            return nullptr;
        }
        if (!settings.keyboard.empty()) host->connectKeyboard(settings.keyboard, system, note);
        ports.open = true;
    } catch (const std::exception& e) {
        note = std::string("MIDI off: ") + e.what();
        return nullptr;
    } catch (...) {
        note = "MIDI off: the MIDI system failed to open";
        return nullptr;
    }
    if (!host->keyboardPort_.empty()) host->watchKeyboard(system, messages);
    return host;
}

void MidiHost::connectKeyboard(const std::string& part, MidiSystem system, std::string& note) {
    Ports& ports = *ports_;
    const std::vector<std::string> names = sourceNames(ports.input);
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
        return holdsIgnoringCase(name, part);
    });
    if (found == names.end()) {
        note = std::string("MIDI keyboard \"") + part + "\" not found among the " +
               midiSystemName(system) + " MIDI sources: " + listed(names);
        return;
    }
    ports.input.openPort(static_cast<unsigned>(found - names.begin()), kMidiPortName);
    if (const std::string error = ports.takeOpenError(); !error.empty()) {
        note = "MIDI keyboard " + *found + " not connected: " + error;
        return;
    }
    keyboardPort_ = *found;
}

// Without a watch the keyboard still plays; only its going would not be said.
void MidiHost::watchKeyboard(MidiSystem system, HostMessages& messages) {
    KeyboardWatch::SourceList sources;
    if (system == MidiSystem::Jack) {
        RtMidiIn* input = &ports_->input; // the watch ends before the ports go
        sources = [input] { return sourceNamesOrNone(*input); };
    } else {
        try {
            auto own = std::make_shared<RtMidiIn>(rtMidiApi(system), kWatchClientName);
            own->setErrorCallback(ignoreErrors, nullptr);
            sources = [own] { return sourceNamesOrNone(*own); };
        } catch (...) {
            return;
        }
    }
    const std::string port = keyboardPort_;
    watch_ = std::make_unique<KeyboardWatch>(std::move(sources), port, [&messages, port] {
        messages.post("MIDI keyboard " + port + " gone; the " + kMidiPortName + " port stays open");
    });
}

} // namespace pc
