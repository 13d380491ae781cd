// Program start on the host: machine, frontend choice, sound card, audio, and a clean way out.
#include "platform/program.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "platform/audio/audio_frames.h"
#include "platform/audio/audio_output.h"
#include "platform/machine.h"
#include "platform/midi/midi_host.h"
#include "platform/midi/mpu401.h"
#include "platform/opl/card_config.h"
#include "platform/opl/opl_card.h"
#include "platform/serial/environment_board.h"
#include "platform/stream_frontend.h"
#include "platform/terminal/quit_signals.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/window/sdl_window.h"

namespace pc {

namespace {
constexpr const char* kDisplayVariable = "MARVOLT_DISPLAY";
constexpr std::array<const char*, 3> kDisplays = {"window", "terminal", "none"};
constexpr int kExitUsage = 2;

std::string displayChoice() {
    const char* v = std::getenv(kDisplayVariable);
    return v ? v : "";
}

bool knownDisplay(const std::string& choice) {
    if (choice.empty()) return true;
    for (const char* d : kDisplays)
        if (choice == d) return true;
    return false;
}

std::string unknownDisplayMessage(const ProgramOptions& options, const std::string& choice) {
    return options.name + ": " + kDisplayVariable + "=" + choice +
           " is not a display; use window, terminal or none (unset: a window where a display "
           "exists, else the terminal)\n";
}

// MARVOLT_DISPLAY=window|terminal|none forces a frontend; otherwise a window where a
// display exists, else the terminal, else keys from standard input without a screen.
std::unique_ptr<Frontend> chooseFrontend(const ProgramOptions& options, const std::string& choice,
                                         std::string& notes) {
    std::string error;
    if (!options.usesScreen || choice == "none")
        return std::make_unique<StreamFrontend>(STDIN_FILENO);
    if (choice.empty() || choice == "window") {
        if (auto f = makeWindowFrontend(error)) return f;
        if (choice == "window") notes += options.name + ": no window: " + error + "\n";
    }
    if (choice.empty() || choice == "terminal") {
        if (auto f = makeTerminalFrontend(error)) return f;
        notes += options.name + ": no terminal: " + error + "\n";
    }
    return std::make_unique<StreamFrontend>(STDIN_FILENO);
}

// Torn down in reverse: the board stops following the card before the card goes.
struct SoundSetup {
    std::unique_ptr<OplCard> card;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<EnvironmentBoard> board;
};

SoundSetup attachSound(Machine& machine, const ProgramOptions& options, int audioFrames,
                       std::string& notes) {
    SoundSetup s;
    if (!options.usesSound) return s;
    const CardConfig config = cardConfigFromBlaster(machine.dos().getEnv("BLASTER"));
    s.card = std::make_unique<OplCard>(machine, config.type, config.extraBase);
    // A board named by MARVOLT_SERIAL is heard in place of the card; the audio device still
    // paces the ticks.
    s.board = EnvironmentBoard::attach(machine, *s.card);
    std::string error;
    s.audio =
        AudioOutput::open(machine, *s.card, AudioSettings{.bufferFrames = audioFrames}, error);
    if (!s.audio) notes += options.name + ": no audio device (" + error + "), running silently\n";
    return s;
}

// Torn down in reverse: no MIDI message reaches the port once the host has gone.
struct MidiSetup {
    std::unique_ptr<Mpu401> mpu;
    std::unique_ptr<MidiHost> host;
};

MidiSetup attachMidi(Machine& machine, const ProgramOptions& options, std::string& notes) {
    MidiSetup m;
    if (!options.usesMidi) return m;
    const auto say = [&](const std::string& note) {
        if (!note.empty()) notes += options.name + ": " + note + "\n";
    };
    std::string note;
    const MidiSettings settings = midiSettingsFrom(machine.dos().getEnv(kMidiVariable),
                                                   machine.dos().getEnv(kMidiApiVariable), note);
    say(note);
    if (settings.off) return m;
    if (cardConfigFromBlaster(machine.dos().getEnv("BLASTER")).extraBase == Mpu401::kDataPort) {
        say("MIDI off: BLASTER puts the sound card at 330h, the MIDI port's address");
        return m;
    }
    m.mpu = std::make_unique<Mpu401>(machine);
    m.mpu->setArrivalHook([&machine] { machine.wakeKeyWaits(); });
    note.clear();
    m.host = MidiHost::open(settings, *m.mpu, machine.hostMessages(), note);
    say(note);
    if (!m.host) m.mpu.reset(); // MIDI off: no port on the bus
    return m;
}

// The body with the quit signals taken as a request: the key waits end it with
// ProgramHangUp, which a program that winds down by itself has caught on its way.
int runBody(Machine& machine, const ProgramOptions& options,
            const std::function<int(Machine&)>& body, std::string& notes) {
    const QuitSignals quit;
    machine.watchQuitSignals(true);
    int code = 1;
    try {
        code = body(machine);
    } catch (const ProgramExit& e) {
        code = e.code;
    } catch (const ProgramHangUp& h) {
        code = h.exitCode();
    } catch (const std::exception& e) {
        notes += options.name + ": " + e.what() + "\n";
        code = 1;
    }
    machine.watchQuitSignals(false);
    return code;
}

void writeAll(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}
} // namespace

int runProgram(int argc, char** argv, const ProgramOptions& options,
               const std::function<int(Machine&)>& body) {
    const std::string choice = displayChoice();
    if (options.usesScreen && !knownDisplay(choice)) {
        std::cerr << unknownDisplayMessage(options, choice);
        return kExitUsage;
    }
    std::string framesError;
    const std::optional<int> audioFrames =
        options.usesSound ? audioFramesFromEnvironment(AudioSettings{}.bufferFrames, framesError)
                          : AudioSettings{}.bufferFrames;
    if (!audioFrames) {
        std::cerr << options.name << ": " << framesError << "\n";
        return kExitUsage;
    }
    Machine machine(ClockSource::Host);
    machine.dos().loadHostEnvironment();
    machine.dos().setArgs(std::vector<std::string>(argv + 1, argv + argc));
    std::string notes;
    int code = 1;
    {
        std::unique_ptr<Frontend> frontend = chooseFrontend(options, choice, notes);
        machine.setFrontend(frontend.get());
        SoundSetup sound = attachSound(machine, options, *audioFrames, notes);
        MidiSetup midi = attachMidi(machine, options, notes);
        code = runBody(machine, options, body, notes);
        midi.host.reset(); // before the port it feeds and the frontend it wakes
        midi.mpu.reset();
        // The chip is silent by now; the device is left to the end of the process.
        if (sound.audio) sound.audio->leaveToProcessExit();
        sound.audio.reset();
        frontend->restore();
        machine.setFrontend(nullptr);
    }
    writeAll(stdout, machine.takeOutput());
    writeAll(stderr, machine.takeErrorOutput());
    for (const std::string& message : machine.hostMessages().summary())
        notes += options.name + ": " + message + "\n";
    std::cerr << notes;
    return code;
}

} // namespace pc
