// The sound engine of one machine: the chip's port and what the detection found, the replay
// state the 50 Hz tick advances, and the foreground's operations on chip and replay. It knows no
// screen: a play operation says what the shell has to do, the detection returns its message, and
// the tick's status-line countdown is a hook the shell installs.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/interrupts.h"
#include "tracker/song/song.h"
#include "tracker/sound/opl_port.h"
#include "tracker/sound/replay_state.h"

namespace pc {
class Machine;
}

namespace marvolt {

// What a play key asks of the shell once the replay has done its part.
struct PlayOutcome {
    bool clearPlayingStatus = true; // row 13 blanked (while the status line is enabled)
    bool showPlayer = false;        // the player screen comes next
};

class Replay {
  public:
    // Both outlive the Replay; the Song may be replaced by assignment, never moved elsewhere.
    // The installed tick calls back into the Replay: call removeTimer before the Replay goes
    // while its machine lives on, as the tracker's shutdown does.
    Replay(pc::Machine& machine, Song& song);
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    pc::Machine& machine() const { return machine_; }
    Song& song() const { return song_; }

    // Shared with the tick: read and write them with pc::InterruptsOff held.
    ReplayState state;
    OplPort port;
    SoundFlags sound;
    pc::InterruptController::Handler previousTimerHandler;
    // Called by the tick where it counts the status line down (the shell's text screen).
    std::function<void()> statusLineTick;
    // Writes to each channel's key-on and block register (B0h), by the tick and the foreground:
    // a note sounded by the foreground still sounds while its channel's count stays.
    std::array<uint32_t, kTracks + 1> keyOnBlockWrites{}; // channels 1..18

    // Register access (opl_driver.cpp). Channel 0 writes the register number unchanged in the
    // first bank; channels above 18 write nothing.
    void writeReg(uint8_t reg, uint8_t value, int channel);
    void writeBank0(uint8_t reg, uint8_t value);
    void writeBank1(uint8_t reg, uint8_t value);
    void writeFixed(uint8_t reg, uint8_t value); // 388h/389h whatever the configured port

    // The port from the machine's BLASTER variable (blaster.cpp).
    void parseBlaster();

    // Detection (opl_detection.cpp). runDetection sets `sound`, hands its message to `show`
    // (before the fall-back to 388h, as the user sees it), falls back to 388h when the
    // configured port holds no chip but 388h does, and returns the message.
    bool detectOpl2(uint16_t indexPort);
    bool detectOpl3(uint16_t indexPort);
    std::string runDetection(const std::function<void(const std::string&)>& show = {});

    // Chip set-up (chip_setup.cpp).
    void initChip();          // clears both banks, sets the start values and OPL3 mode
    void resetChip();         // clears both banks and leaves OPL3 mode
    void loadDefaultVoices(); // the start-up voice in channels 1..9

    // Sounding instruments from the foreground (voice_upload.cpp).
    // Slot 1..100's register images into channel 1..18; C0h gets Track 1..18's output bits.
    void loadInstrument(int slot, int channel, int track);
    // Sounds instrument `slot` on the channel at `cellVolume` (above 63 counts as 0).
    void previewNote(uint8_t note, int channel, int track, int slot, uint8_t cellVolume);
    // Keys off a note previewNote sounded: its pitch again with the key bit clear.
    void releaseNote(uint8_t note, int channel);

    // The timer (timer_tick.cpp).
    void setTimerRate(bool on); // on: 50 Hz; off: the standard rate (divisor FFFFh)
    void timerTick();           // the vector 8 handler
    void installTimer();        // 50 Hz, then the previous handler saved and timerTick installed
    void removeTimer();         // the standard rate, then the saved handler put back

    // Play control (play_control.cpp), the five play keys.
    PlayOutcome playSong();                   // F5: from entry 0 unless already playing
    PlayOutcome restartSong();                // Shift+F5: stop, then from entry 0
    PlayOutcome playFromOrder(uint8_t order); // Shift+F6: stop, then from entry `order`
    PlayOutcome playPattern(uint8_t pattern); // F6: stop, then loop Pattern `pattern`
    PlayOutcome stopPlay();                   // F8: every channel off with a fast release
    void resetTrackStates();                  // every TrackState to its play-start values
    bool isPlaying() const;                   // takes the interrupt lock

    // The tick's steps, for the tick and for tests (row_sequencer.cpp, effects.cpp).
    void processRow();
    void runEffect(uint8_t command, int track, int channel);

  private:
    uint16_t configuredIndexPort() const;
    void waitForCardTimer(uint32_t ms);

    pc::Machine& machine_;
    Song& song_;
};

} // namespace marvolt
