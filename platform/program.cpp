// Program start on the host: machine, frontend choice, sound card, audio, and a clean way out.
#include "platform/program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "platform/audio/audio_output.h"
#include "platform/machine.h"
#include "platform/opl/card_config.h"
#include "platform/opl/opl_card.h"
#include "platform/stream_frontend.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/window/sdl_window.h"

namespace pc {

namespace {
constexpr const char* kDisplayVariable = "MARVOLT_DISPLAY";

std::string displayChoice() {
    const char* v = std::getenv(kDisplayVariable);
    return v ? v : "";
}

// MARVOLT_DISPLAY=window|terminal|none forces a frontend; otherwise a window where a
// display exists, else the terminal, else keys from standard input without a screen.
std::unique_ptr<Frontend> chooseFrontend(const ProgramOptions& options, std::string& notes) {
    const std::string choice = displayChoice();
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

struct SoundSetup {
    std::unique_ptr<OplCard> card;
    std::unique_ptr<AudioOutput> audio;
};

SoundSetup attachSound(Machine& machine, const ProgramOptions& options, std::string& notes) {
    SoundSetup s;
    if (!options.usesSound) return s;
    const CardConfig config = cardConfigFromBlaster(machine.dos().getEnv("BLASTER"));
    s.card = std::make_unique<OplCard>(machine, config.type, config.extraBase);
    std::string error;
    s.audio = AudioOutput::open(machine, *s.card, error);
    if (!s.audio) notes += options.name + ": no audio device (" + error + "), running silently\n";
    return s;
}
} // namespace

int runProgram(int argc, char** argv, const ProgramOptions& options,
               const std::function<int(Machine&)>& body) {
    Machine machine(ClockSource::Host);
    machine.dos().loadHostEnvironment();
    machine.dos().setArgs(std::vector<std::string>(argv + 1, argv + argc));
    std::string notes;
    int code = 1;
    {
        std::unique_ptr<Frontend> frontend = chooseFrontend(options, notes);
        machine.setFrontend(frontend.get());
        SoundSetup sound = attachSound(machine, options, notes);
        try {
            code = body(machine);
        } catch (const ProgramExit& e) {
            code = e.code;
        } catch (const std::exception& e) {
            notes += options.name + ": " + e.what() + "\n";
            code = 1;
        }
        sound.audio.reset(); // nothing is left playing once the device closes
        frontend->restore();
        machine.setFrontend(nullptr);
    }
    const std::string output = machine.takeOutput();
    std::fwrite(output.data(), 1, output.size(), stdout);
    std::fflush(stdout);
    std::cerr << notes;
    return code;
}

} // namespace pc
