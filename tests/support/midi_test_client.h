// A MIDI keyboard of the test's own: an RtMidi output on the JACK server the test runs (see
// jack_server.h), connected to the tracker's "Marvolt" input once that port appears, that plays
// notes, program changes and the Start and Stop of a sequencer.
#pragma once
#include <RtMidi.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/patience.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MARVOLT_TEST_TSAN 1
#endif
#endif
#ifdef MARVOLT_TEST_TSAN
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
#endif

namespace marvolt::testing {

class MidiTestClient {
  public:
    MidiTestClient() {
        try {
            out_ = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "marvolt-test-keyboard");
        } catch (const RtMidiError& e) {
            problem_ = "no JACK MIDI output: " + e.getMessage();
        }
    }

    // Waits for an input port whose name holds `port` and connects to it; false (with a
    // problem()) when none appears within the patience.
    bool connect(const std::string& port = "Marvolt", std::chrono::milliseconds limit = kPatience) {
        if (!out_) return false;
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            const int found = portHolding(port);
            if (found >= 0) return open(found);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        problem_ = "no MIDI input named \"" + port + "\" appeared; there were: " + portList();
        return false;
    }
    const std::string& problem() const { return problem_; }

    void noteOn(int note, int velocity, int channel = 0) {
        send({static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(note),
              static_cast<unsigned char>(velocity)});
    }
    void noteOff(int note, int channel = 0) {
        send({static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(note), 64});
    }
    void programChange(int program, int channel = 0) {
        send({static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(program)});
    }
    void start() { send({0xFA}); }
    void stop() { send({0xFC}); }
    void send(std::vector<unsigned char> message) {
        if (!out_ || !out_->isPortOpen()) return;
            // RtMidi hands the message to JACK's process thread through libjack's lock-free ring
            // buffer, whose ordering ThreadSanitizer cannot see in the uninstrumented library. The
            // report it would make, and the symbolizing a suppression needs, would stall that
            // thread past JACK's cycle, so the copy into the ring is not recorded.
#ifdef MARVOLT_TEST_TSAN
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
        out_->sendMessage(&message);
#ifdef MARVOLT_TEST_TSAN
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#endif
    }

  private:
    int portHolding(const std::string& port) {
        const unsigned count = out_->getPortCount();
        for (unsigned i = 0; i < count; ++i)
            if (out_->getPortName(i).find(port) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::string portList() {
        std::string all;
        for (unsigned i = 0; i < out_->getPortCount(); ++i)
            all += (all.empty() ? "" : ", ") + out_->getPortName(i);
        return all.empty() ? "none" : all;
    }
    bool open(int port) {
        try {
            out_->openPort(static_cast<unsigned>(port), "keys");
            return true;
        } catch (const RtMidiError& e) {
            problem_ = "could not connect to " + out_->getPortName(static_cast<unsigned>(port)) +
                       ": " + e.getMessage();
            return false;
        }
    }

    std::unique_ptr<RtMidiOut> out_;
    std::string problem_;
};

} // namespace marvolt::testing
