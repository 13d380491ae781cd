// The audio device as programs open it: SDL leaves the quit signals to the program.
#include "platform/audio/audio_output.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/machine.h"
#include "platform/opl/opl_card.h"

namespace pc {
namespace {

struct DummyAudioDriver {
    DummyAudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DummyAudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

using Handler = void (*)(int);

Handler handlerOf(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// SDL puts its own handler on SIGINT and SIGTERM where it finds the default one, and turns
// the signals into a quit event that a program without a window never reads.
TEST(AudioOutputSignalsTest, OpeningTheDeviceLeavesSigintAndSigtermAlone) {
    const DummyAudioDriver driver;
    const Handler intBefore = std::signal(SIGINT, SIG_DFL);
    const Handler termBefore = std::signal(SIGTERM, SIG_DFL);
    {
        Machine machine;
        OplCard card(machine, OplChipType::Opl3);
        std::string error;
        const auto audio = AudioOutput::open(machine, card, error);
        ASSERT_NE(audio, nullptr) << error;
        EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
        EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    }
    std::signal(SIGINT, intBefore);
    std::signal(SIGTERM, termBefore);
}

} // namespace
} // namespace pc
