// Playing one song through the audio device with the live display; the order of teardown
// matters: the device stops before the rig and its replay go.
#include <chrono>
#include <thread>

#include "mvtplay/commands.h"
#include "mvtplay/live_terminal.h"
#include "platform/audio/audio_frames.h"
#include "platform/audio/audio_output.h"

namespace marvolt::mvtplay {

namespace {
constexpr auto kReleaseTime = std::chrono::milliseconds(150); // the last notes fade, not click
constexpr int kBufferFrames = 1024; // about 20 ms: one tick of latency for the keys

// The device ticks the machine while it plays; once it is closed nothing does, as the render
// and the length measurement expect of a rig.
pc::AudioSettings liveAudio() {
    std::string ignored; // refused at start by liveAudioRefusal
    return {.bufferFrames =
                pc::audioFramesFromEnvironment(kBufferFrames, ignored).value_or(kBufferFrames),
            .clockAfterClose = pc::ClockSource::Virtual};
}
} // namespace

std::optional<std::string> liveAudioRefusal() {
    std::string error;
    if (pc::audioFramesFromEnvironment(kBufferFrames, error)) return std::nullopt;
    return error;
}

LiveResult liveCommand(const SongInput& song, const Options& options, const ProgramIo& io,
                       pc::TerminalSession& terminal) {
    const RigSettings settings = rigSettingsWithMutes(song, options, io, false);
    PlaybackRig rig(song.bytes, settings);
    rig.start();
    const LiveHeader header = liveHeader(song, settings, rig.song());

    std::string error;
    std::unique_ptr<pc::AudioOutput> audio =
        pc::AudioOutput::open(rig.machine(), *rig.card(), liveAudio(), error);
    // Without a device the song still plays, silently, on the host clock: the live line and
    // the keys behave as with sound, as the tracker does.
    if (!audio) {
        complain(io, "no audio device (" + error + "), playing silently");
        rig.machine().setClockSource(pc::ClockSource::Host);
    }
    const auto pauseSound = [&](bool paused) {
        if (audio)
            paused ? audio->pause() : audio->resume();
        else
            pauseHostClock(rig.machine(), paused);
    };
    LiveTerminal live(io, terminal);
    live.controls().pauseSound = pauseSound;

    const LiveOutcome outcome = playLive(rig, header, live.controls());
    pauseSound(false);
    rig.stopPlay(); // every key off with the fastest release
    if (outcome == LiveOutcome::SongOver) std::this_thread::sleep_for(kReleaseTime);
    audio.reset();
    rig.machine().setClockSource(pc::ClockSource::Virtual); // a closed rig is ticked by no one
    live.endLine();
    return liveResultOf(outcome);
}

} // namespace marvolt::mvtplay
