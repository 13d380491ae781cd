// Playing one song through the audio device with the live display; the order of teardown
// matters: the device stops before the rig and its tracker state go.
#include <chrono>
#include <thread>

#include "mvtplay/commands.h"
#include "mvtplay/live_audio.h"
#include "mvtplay/live_player.h"
#include "mvtplay/song_length.h"
#include "tracker/shell/tracker.h"
#include "tracker/sound/play_control.h"

namespace marvolt::mvtplay {

namespace {
constexpr auto kReleaseTime = std::chrono::milliseconds(150); // the last notes fade, not click

std::string fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

LiveHeader headerFor(const SongInput& song, const SongLength& length) {
    LiveHeader h;
    h.title = song.title.empty() ? fileName(song.path) : song.title;
    h.lastOrder = tracker().song.lastOrder;
    h.totalSeconds = length.seconds();
    return h;
}
} // namespace

LiveResult liveCommand(const SongInput& song, const Options& options, const ProgramIo& io,
                       RawTerminal& terminal) {
    const RigSettings settings = rigSettingsFor(options);
    const SongLength length = measureSong(song.bytes, settings);
    PlaybackRig rig(song.bytes, settings);
    rig.start();
    const LiveHeader header = headerFor(song, length);

    std::string error;
    std::unique_ptr<LiveAudio> audio = LiveAudio::open(rig.machine(), *rig.card(), error);
    if (!audio) {
        io.err << kProgramName << ": no audio device (" << error
               << "); use -o FILE.wav to render\n";
        return LiveResult::Failed;
    }
    const QuitSignals signals;
    KeyDecoder decoder;
    LiveControls controls;
    controls.waitForKeys = [&](int timeoutMs) { return decoder.feed(terminal.read(timeoutMs)); };
    if (io.outIsTerminal)
        controls.show = [&](const std::string& line) {
            io.out << "\r" << line << "\x1b[K" << std::flush;
        };
    controls.pauseSound = [&](bool paused) { audio->setPaused(paused); };
    controls.quitRequested = [] { return QuitSignals::requested(); };

    const LiveOutcome outcome = playLive(rig, header, controls);
    audio->setPaused(false);
    stopPlay(); // every key off with the fastest release
    if (outcome == LiveOutcome::SongOver) std::this_thread::sleep_for(kReleaseTime);
    audio.reset();
    if (io.outIsTerminal) io.out << "\n" << std::flush;
    return outcome == LiveOutcome::Quit ? LiveResult::Quit : LiveResult::Played;
}

} // namespace marvolt::mvtplay
