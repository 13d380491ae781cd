// The host side of the MPU-401: a MIDI input port named "Marvolt" on the host's MIDI system
// (through RtMidi), whose messages become bytes at the port. The program never sees the host's
// MIDI library; it reads the bytes as a DOS program would.
#pragma once
#include <memory>
#include <string>

#include "platform/midi/midi_settings.h"

namespace pc {

class HostMessages;
class KeyboardWatch;
class Mpu401;

class MidiHost {
  public:
    // Opens the input port, and with settings.keyboard also connects the first source port
    // whose name holds it (any case). nullptr when MIDI is off; `note` then says why, for the
    // exit (nothing for MARVOLT_MIDI=none). A keyboard that matches no port is said in `note`
    // too, with the ports there were, and the input port stays open. A connected keyboard that
    // goes away later is said once in `messages`. System exclusive, clock and active sensing
    // are dropped here: the program uses none of them, and a controller sends the last two all
    // the time.
    static std::unique_ptr<MidiHost> open(const MidiSettings& settings, Mpu401& mpu,
                                          HostMessages& messages, std::string& note);
    // No message reaches the MPU-401 once this returns.
    ~MidiHost();
    MidiHost(const MidiHost&) = delete;
    MidiHost& operator=(const MidiHost&) = delete;

    // The full name of the keyboard's source port, empty when none was connected.
    const std::string& keyboardPort() const { return keyboardPort_; }

  private:
    struct Ports;
    MidiHost();
    // Connects the first source whose name holds `part`, or says in `note` why not.
    void connectKeyboard(const std::string& part, MidiSystem system, std::string& note);
    // Says in `messages` once the keyboard's port has gone.
    void watchKeyboard(MidiSystem system, HostMessages& messages);

    std::unique_ptr<Ports> ports_;
    std::string keyboardPort_;
    std::unique_ptr<KeyboardWatch> watch_; // after the ports: it ends first
};

} // namespace pc
