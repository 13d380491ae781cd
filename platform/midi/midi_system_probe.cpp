// The ALSA sequencer's device opened and closed; a JACK client that never starts a server.
#include "platform/midi/midi_system_probe.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {
constexpr const char* kSequencerDevice = "/dev/snd/seq";

void quiet(const char* /*message*/) {}

std::optional<std::string> missingSequencer() {
    const int fd = ::open(kSequencerDevice, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::string("no ALSA sequencer (") + kSequencerDevice + ": " + std::strerror(errno) +
               ")";
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> missingJackServer() {
    ::jack_set_error_function(quiet);
    ::jack_set_info_function(quiet);
    jack_status_t status{};
    jack_client_t* client = ::jack_client_open("Marvolt probe", JackNoStartServer, &status);
    if (client != nullptr) {
        ::jack_client_close(client);
        return std::nullopt;
    }
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    return std::string("no JACK server (") + (server && *server ? server : "default") + ")";
}
} // namespace

std::optional<std::string> missingMidiSystem(MidiSystem system) {
    switch (system) {
    case MidiSystem::Alsa: return missingSequencer();
    case MidiSystem::Jack: return missingJackServer();
    case MidiSystem::Default: break;
    }
    return std::nullopt; // RtMidi's own choice says for itself
}

} // namespace pc
