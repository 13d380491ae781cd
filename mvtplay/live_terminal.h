// What live play does on the terminal whatever sounds the song (the audio device or a serial
// board): the header of the live line, the keys and the line itself, and what the loop's
// outcome means for the song loop.
#pragma once
#include "mvtplay/commands.h"
#include "mvtplay/live_player.h"
#include "platform/terminal/quit_signals.h"

namespace pc {
class Machine;
}

namespace marvolt::mvtplay {

// The song's title (or file name), its last order entry and its length as measured.
LiveHeader liveHeader(const SongInput& song, const RigSettings& settings, const Song& played);

// Keys from the terminal, the live line rewritten in place on `out` while it is a terminal, and
// the quit signals taken as a request while this lives. The sound's pause is the caller's.
class LiveTerminal {
  public:
    LiveTerminal(const ProgramIo& io, pc::TerminalSession& terminal);
    const LiveControls& controls() const { return controls_; }
    LiveControls& controls() { return controls_; }
    // Ends the live line, so that what follows starts on a line of its own.
    void endLine();

  private:
    const pc::QuitSignals signals_;
    const ProgramIo& io_;
    KeyDecoder decoder_;
    LiveControls controls_;
};

// The pause without a sound device: the host clock stops ticking the machine.
void pauseHostClock(pc::Machine& machine, bool paused);

LiveResult liveResultOf(LiveOutcome outcome);

} // namespace marvolt::mvtplay
