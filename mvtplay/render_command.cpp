// -o OUT: the output opened first, the length measured, then the render with a progress line.
#include "mvtplay/commands.h"
#include "mvtplay/render_support.h"
#include "platform/terminal/quit_signals.h"

namespace marvolt::mvtplay {

namespace {
// What an interrupt leaves of the output.
std::string leftOf(const Options& options, bool streamed) {
    const std::string shown =
        options.output == kStandardOutputName ? "standard output" : options.output;
    return shown + (streamed ? " is cut short" : " is left as it was");
}
} // namespace

int renderCommand(const SongInput& song, const Options& options, const ProgramIo& io) {
    if (options.output == kStandardOutputName && io.outIsTerminal) {
        complain(io, "standard output is a terminal: send it to a file or a player (| aplay)");
        return kExitFailure;
    }
    if (options.stems) return stemsCommand(song, options, io);
    const pc::QuitSignals signals; // from here on an interrupt ends the render cleanly
    std::string error;
    std::optional<ExportFiles> files =
        openExportFiles(exportRequestFor(song, options, io, options.output), error);
    if (!files) {
        if (pc::QuitSignals::requested()) return interruptedRender(io, leftOf(options, false));
        complain(io, error);
        return kExitFailure;
    }
    RigSettings settings = rigSettingsWithMutes(song, options, io, true);
    const RenderPlan plan = planFor(measureSong(song.bytes, settings), options);
    if (files->sound) files->sound->announceFrames(plan.totalSamples);
    settings.logWrites = files->registers != nullptr;
    PlaybackRig rig(song.bytes, settings);
    rig.start();

    ProgressBar bar(io, plan.totalSamples);
    const RenderProgress progress = [&](uint64_t done) {
        bar.update(done);
        return !pc::QuitSignals::requested();
    };
    const RenderOutcome outcome =
        renderSong(rig, plan, {files->sound.get(), files->registers.get()}, progress, error);
    if (outcome == RenderOutcome::Done) bar.update(plan.totalSamples, true);
    bar.close();
    switch (outcome) {
    case RenderOutcome::Done: return kExitOk;
    case RenderOutcome::Interrupted:
        return interruptedRender(io, leftOf(options, files->streamsAsItGoes));
    case RenderOutcome::Failed: complain(io, error); return kExitFailure;
    }
    return kExitFailure;
}

} // namespace marvolt::mvtplay
