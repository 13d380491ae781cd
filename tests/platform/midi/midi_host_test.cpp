// The host side of MIDI against a real JACK server (its dummy backend): what a keyboard plays
// into the "Marvolt" port reaches the MPU-401 and wakes the key waits; MARVOLT_MIDI's name
// connects a source; a source that goes is said once; without a server MIDI is off, said why.
#include "platform/midi/midi_host.h"

#include <RtMidi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "platform/midi/mpu401.h"
#include "tests/platform/midi/private_jack_server.h"
#include "tests/support/patience.h"

namespace pc {
namespace {

using marvolt::testing::kPatience;

const MidiSettings kJack{.system = MidiSystem::Jack};

// Polls `done` until it holds or the patience is spent.
template <typename Done> bool waitFor(Done done) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A keyboard of the test's own: an RtMidi output on the same server.
std::unique_ptr<RtMidiOut> testKeyboard() {
    return std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "Test keys");
}

void send(RtMidiOut& out, std::vector<unsigned char> message) {
    out.sendMessage(&message);
}

class MidiHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.running()) << "jackd (Debian's jackd2) did not start";
    }

    std::unique_ptr<MidiHost> open(const MidiSettings& settings) {
        mpu_.setArrivalHook([this] { ++wakes_; });
        return MidiHost::open(settings, mpu_, machine_.hostMessages(), note_);
    }

    // The next `count` bytes the program can read, waiting for each.
    std::vector<uint8_t> read(size_t count) {
        std::vector<uint8_t> bytes;
        while (bytes.size() < count) {
            if (!waitFor([&] { return (machine_.in(Mpu401::kStatusPort)&0x80) == 0; })) break;
            bytes.push_back(machine_.in(Mpu401::kDataPort));
        }
        return bytes;
    }

    testing::PrivateJackServer server_;
    Machine machine_;
    Mpu401 mpu_{machine_};
    std::atomic<int> wakes_{0};
    std::string note_;
};

TEST_F(MidiHostTest, WhatIsPlayedIntoTheMarvoltPortArrivesAndWakesTheKeyWaits) {
    const std::unique_ptr<MidiHost> host = open(kJack);
    ASSERT_NE(host, nullptr) << note_;
    EXPECT_EQ(note_, "");
    EXPECT_EQ(host->keyboardPort(), "");

    const std::unique_ptr<RtMidiOut> keyboard = testKeyboard();
    unsigned port = keyboard->getPortCount();
    for (unsigned i = 0; i < keyboard->getPortCount(); ++i)
        if (keyboard->getPortName(i) == "Marvolt:Marvolt") port = i;
    ASSERT_LT(port, keyboard->getPortCount()) << "no Marvolt port to play into";
    keyboard->openPort(port, "out");
    send(*keyboard, {0xFE});             // active sensing: dropped on the way
    send(*keyboard, {0xF0, 0x7E, 0xF7}); // system exclusive: dropped too
    send(*keyboard, {0x90, 60, 100});
    send(*keyboard, {0x80, 60, 0});
    EXPECT_EQ(read(6), (std::vector<uint8_t>{0x90, 60, 100, 0x80, 60, 0}));
    EXPECT_GE(wakes_.load(), 1);
}

TEST_F(MidiHostTest, ANamedKeyboardIsConnectedAndItsGoingSaidOnce) {
    std::unique_ptr<RtMidiOut> keyboard = testKeyboard();
    keyboard->openVirtualPort("Keys of the test");
    MidiSettings settings = kJack;
    settings.keyboard = "KEYS of the"; // any part, any case
    const std::unique_ptr<MidiHost> host = open(settings);
    ASSERT_NE(host, nullptr) << note_;
    EXPECT_EQ(note_, "");
    EXPECT_EQ(host->keyboardPort(), "Test keys:Keys of the test");

    send(*keyboard, {0xC0, 7});
    EXPECT_EQ(read(2), (std::vector<uint8_t>{0xC0, 7}));

    keyboard.reset(); // unplugged
    std::optional<std::string> said;
    EXPECT_TRUE(waitFor([&] { return (said = machine_.hostMessages().next()).has_value(); }));
    EXPECT_EQ(said, "MIDI keyboard Test keys:Keys of the test gone; the Marvolt port stays open");
    const std::unique_ptr<RtMidiOut> another = testKeyboard(); // the watch has ended
    another->openVirtualPort("Keys of the test");
    EXPECT_EQ(machine_.hostMessages().next(), std::nullopt);
}

TEST_F(MidiHostTest, ANameThatMatchesNoPortIsSaidWithThePortsThereAre) {
    const std::unique_ptr<RtMidiOut> keyboard = testKeyboard();
    keyboard->openVirtualPort("Keys of the test");
    MidiSettings settings = kJack;
    settings.keyboard = "Oberheim";
    const std::unique_ptr<MidiHost> host = open(settings);
    ASSERT_NE(host, nullptr) << "the Marvolt port opens all the same";
    EXPECT_EQ(host->keyboardPort(), "");
    EXPECT_EQ(note_.rfind("MIDI keyboard \"Oberheim\" not found among the JACK MIDI sources: ", 0),
              0u)
        << note_;
    EXPECT_NE(note_.find("Test keys:Keys of the test"), std::string::npos) << note_;
}

TEST(MidiHostWithoutServer, MidiIsOffAndTheNoteSaysWhy) {
    ::setenv("JACK_DEFAULT_SERVER", "marvolt-no-such-server", 1);
    Machine machine;
    Mpu401 mpu(machine);
    std::string note;
    EXPECT_EQ(MidiHost::open(kJack, mpu, machine.hostMessages(), note), nullptr);
    EXPECT_EQ(note, "MIDI off: no JACK server (marvolt-no-such-server)");
    note.clear();
    EXPECT_EQ(MidiHost::open(MidiSettings{.off = true}, mpu, machine.hostMessages(), note),
              nullptr);
    EXPECT_EQ(note, "") << "MARVOLT_MIDI=none is no news";
    ::unsetenv("JACK_DEFAULT_SERVER");
}

TEST(MidiSettings, TheVariablesRead) {
    struct Case {
        std::optional<std::string> midi, api;
        MidiSettings settings;
        std::string note;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {}, ""},
        {"", "", {}, ""},
        {"none", "jack", {.off = true, .system = MidiSystem::Jack}, ""},
        {"NONE", std::nullopt, {.off = true}, ""},
        {"nanoKEY", "ALSA", {.keyboard = "nanoKEY", .system = MidiSystem::Alsa}, ""},
        {std::nullopt,
         "pipewire",
         {},
         "MARVOLT_MIDI_API=pipewire is not a MIDI system; use alsa or jack (unset: ALSA)"},
    };
    for (const Case& c : cases) {
        std::string note;
        const MidiSettings s = midiSettingsFrom(c.midi, c.api, note);
        const std::string what = c.midi.value_or("(unset)") + " " + c.api.value_or("(unset)");
        EXPECT_EQ(s.off, c.settings.off) << what;
        EXPECT_EQ(s.keyboard, c.settings.keyboard) << what;
        EXPECT_EQ(s.system, c.settings.system) << what;
        EXPECT_EQ(note, c.note) << what;
    }
}

} // namespace
} // namespace pc
