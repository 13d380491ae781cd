// The host side of MIDI against a real JACK server (its dummy backend): what a keyboard plays
// into the "Marvolt" port reaches the MPU-401 and wakes the key waits; MARVOLT_MIDI's name
// connects a source; a source that goes is said once; without a server MIDI is off, said why.
// The keyboard is jack_midiseq in a process of its own, as a real one is: two JACK clients in
// one process can crash libjack when one of them takes its port away.
#include "platform/midi/midi_host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/host_messages.h"
#include "platform/machine.h"
#include "platform/midi/mpu401.h"
#include "tests/support/jack_server.h"
#include "tests/support/patience.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_run.h"

namespace pc {
namespace {

using marvolt::testing::JackServer;
using marvolt::testing::kPatience;

constexpr const char* kKeyboardPort = "Test keys:out";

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

bool succeeds(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether the server lists `port` (jack_lsp's exit status says nothing about a port).
bool listed(const std::string& port) {
    FILE* lsp = ::popen("jack_lsp 2>/dev/null", "r");
    if (!lsp) return false;
    bool found = false;
    char line[512];
    while (std::fgets(line, sizeof line, lsp)) found = found || std::string(line) == port + "\n";
    ::pclose(lsp);
    return found;
}

// jack_midiseq playing C-4 (note 60) ten times a second on "Test keys:out" until it goes.
class SequencerKeyboard {
  public:
    SequencerKeyboard() {
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // gone with a test that crashes
            if (::getppid() != parent) ::_exit(1);
            (void)!::freopen("/dev/null", "w", stdout);
            (void)!::freopen("/dev/null", "w", stderr);
            ::execlp("jack_midiseq", "jack_midiseq", "Test keys", "4800", "0", "60", "2400",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ready_ = waitFor([] { return listed(kKeyboardPort); });
    }
    ~SequencerKeyboard() { unplug(); }
    SequencerKeyboard(const SequencerKeyboard&) = delete;
    SequencerKeyboard& operator=(const SequencerKeyboard&) = delete;

    bool ready() const { return ready_; }
    // Ends the sequencer and waits until the server has dropped its port: a server asked to
    // stop while a dead client is still registered waits out the client timeout for it.
    void unplug() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        (void)waitFor([] { return !listed(kKeyboardPort); });
    }

  private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

class MidiHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(JackServer::installed()) << JackServer::kNotInstalled;
        ASSERT_TRUE(server_.ready()) << server_.log();
        ASSERT_TRUE(keyboard_.ready()) << "jack_midiseq did not start";
        mpu_.setArrivalHook([this] { ++wakes_; });
    }

    std::unique_ptr<MidiHost> open(const MidiSettings& settings) {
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

    // A whole note of the sequencer's, from wherever its loop is: a note-on of C-4, then its
    // note-off. A dummy server's cycle that comes late under load may skip one of the
    // sequencer's events, so a message is looked for, not taken as the next three bytes.
    void expectANoteOnAndOff() {
        EXPECT_TRUE(readUntil([](const std::vector<uint8_t>& m) {
            return m[0] == 0x90 && m[1] == 60 && m[2] != 0;
        })) << "a note-on of C-4";
        EXPECT_TRUE(readUntil([](const std::vector<uint8_t>& m) {
            return m[1] == 60 && (m[0] == 0x80 || (m[0] == 0x90 && m[2] == 0));
        })) << "its note-off";
    }
    // Whole three-byte messages (the sequencer sends nothing else) until one matches.
    template <typename Match> bool readUntil(Match match) {
        for (int messages = 0; messages < 1000; ++messages) {
            const std::vector<uint8_t> m = read(3);
            if (m.size() != 3) return false;
            if (match(m)) return true;
        }
        return false;
    }

    JackServer server_;
    SequencerKeyboard keyboard_;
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
    EXPECT_EQ(wakes_.load(), 0) << "nothing was connected to the port yet";
    // As a user connects a keyboard with a patchbay.
    ASSERT_TRUE(succeeds(std::string("jack_connect '") + kKeyboardPort + "' Marvolt:Marvolt"));
    expectANoteOnAndOff();
    EXPECT_GE(wakes_.load(), 2);
}

TEST_F(MidiHostTest, ANamedKeyboardIsConnectedAndItsGoingSaidOnce) {
    MidiSettings settings = kJack;
    settings.keyboard = "TEST keys"; // any part, any case
    const std::unique_ptr<MidiHost> host = open(settings);
    ASSERT_NE(host, nullptr) << note_;
    EXPECT_EQ(note_, "");
    EXPECT_EQ(host->keyboardPort(), kKeyboardPort);
    expectANoteOnAndOff();

    keyboard_.unplug();
    std::optional<std::string> said;
    EXPECT_TRUE(waitFor([&] { return (said = machine_.hostMessages().next()).has_value(); }));
    EXPECT_EQ(said, "MIDI keyboard Test keys:out gone; the Marvolt port stays open");
    const SequencerKeyboard pluggedAgain; // the watch has ended: nothing more is said
    ASSERT_TRUE(pluggedAgain.ready());
    EXPECT_EQ(machine_.hostMessages().next(), std::nullopt);
}

TEST_F(MidiHostTest, ANameThatMatchesNoPortIsSaidWithThePortsThereAre) {
    MidiSettings settings = kJack;
    settings.keyboard = "Oberheim";
    const std::unique_ptr<MidiHost> host = open(settings);
    ASSERT_NE(host, nullptr) << "the Marvolt port opens all the same";
    EXPECT_EQ(host->keyboardPort(), "");
    EXPECT_EQ(note_, "MIDI keyboard \"Oberheim\" not found among the JACK MIDI sources: " +
                         std::string(kKeyboardPort));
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

// The tracker's notes at exit about its MIDI, with what each variable asks for.
TEST(TrackerMidi, WhyMidiIsOffIsSaidAtExit) {
    const marvolt::testing::TempDir dir;
    marvolt::testing::copyScreenFiles(dir);
    struct Case {
        const char* environment;
        std::string said;
    };
    const Case cases[] = {
        {"BLASTER=A330 MARVOLT_MIDI=",
         "MIDI off: BLASTER puts the sound card at 330h, the MIDI port's address"},
        {"BLASTER=A330 MARVOLT_MIDI=none", ""},
        {"MARVOLT_MIDI=none MARVOLT_MIDI_API=coreaudio",
         "MARVOLT_MIDI_API=coreaudio is not a MIDI system; use alsa or jack (unset: ALSA)"},
        {"MARVOLT_MIDI= MARVOLT_MIDI_API=jack JACK_DEFAULT_SERVER=marvolt-no-such-server",
         "MIDI off: no JACK server (marvolt-no-such-server)"},
    };
    for (const Case& c : cases) {
        const auto r =
            marvolt::testing::runProgram(dir.path(), std::string("env ") + c.environment + " " +
                                                         marvolt::testing::builtProgram("marvolt"));
        EXPECT_EQ(r.exitCode, 0) << c.environment;
        EXPECT_EQ(r.err, c.said.empty() ? "" : "marvolt: " + c.said + "\n") << c.environment;
    }
}

} // namespace
} // namespace pc
