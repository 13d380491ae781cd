// The whole tracker with an MPU-401 on its bus, and a MIDI keyboard's bytes fed to it.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/midi/mpu401.h"
#include "tests/tracker/screens/pattern_screen_fixture.h"

namespace marvolt::testing {

class MidiKeyboardTest : public PatternScreenTest {
  protected:
    ~MidiKeyboardTest() override { session_.stop(); } // before the interface leaves the bus

    // The tracker running with the interface found.
    void startWithMidi() {
        startTracker();
        session_.step();
        ASSERT_TRUE(app_.midi.present);
    }

    // Bytes from the keyboard, and the tracker's turns until it has read them all.
    void play(const std::vector<uint8_t>& bytes) {
        mpu_.receive(bytes);
        while (midiWaiting()) session_.step();
    }
    bool midiWaiting() { return (mpu_.in(pc::Mpu401::kStatusPort)&0x80) == 0; }

    pc::Mpu401 mpu_{machine_};
};

} // namespace marvolt::testing
