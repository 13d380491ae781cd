// The live play's terminal side, shared by the audio device's play and the serial board's.
#include "mvtplay/live_terminal.h"

#include "mvtplay/song_length.h"
#include "platform/machine.h"

namespace marvolt::mvtplay {

namespace {
std::string fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

LiveHeader liveHeader(const SongInput& song, const RigSettings& settings, const Song& played) {
    LiveHeader h;
    h.title = song.title.empty() ? fileName(song.path) : song.title;
    h.lastOrder = played.lastOrder;
    h.totalSeconds = measureSong(song.bytes, settings).seconds();
    return h;
}

LiveTerminal::LiveTerminal(const ProgramIo& io, pc::TerminalSession& terminal) : io_(io) {
    controls_.waitForKeys = [this, &terminal](int timeoutMs) {
        return decoder_.feed(terminal.readInput(timeoutMs));
    };
    if (io.outIsTerminal)
        controls_.show = [this](const std::string& line) {
            io_.out << "\r" << forOut(io_, line) << "\x1b[K" << std::flush;
        };
    controls_.quitRequested = [] { return pc::QuitSignals::requested(); };
}

void LiveTerminal::endLine() {
    if (io_.outIsTerminal) io_.out << "\n" << std::flush;
}

void pauseHostClock(pc::Machine& machine, bool paused) {
    machine.setClockSource(paused ? pc::ClockSource::Virtual : pc::ClockSource::Host);
}

LiveResult liveResultOf(LiveOutcome outcome) {
    switch (outcome) {
    case LiveOutcome::SongOver: return LiveResult::Played;
    case LiveOutcome::Quit: return LiveResult::Quit;
    case LiveOutcome::Interrupted: return LiveResult::Interrupted;
    }
    return LiveResult::Played;
}

} // namespace marvolt::mvtplay
