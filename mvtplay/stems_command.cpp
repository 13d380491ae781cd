// --stems: every output opened first, all the renders at once on the machine's cores, then the
// files kept: the mix and the stems of the groups that sounded, each replaced only now, so that
// an interrupt leaves every old file as it was.
#include <thread>

#include "mvtplay/commands.h"
#include "mvtplay/render_support.h"
#include "mvtplay/stem_render.h"
#include "platform/terminal/quit_signals.h"

namespace marvolt::mvtplay {

namespace {
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

bool openOutputs(const SongInput& song, const Options& options, const ProgramIo& io,
                 std::vector<StemRender>& renders, std::string& error) {
    for (StemRender& r : renders) {
        r.path = r.isMix() ? options.output : stemPath(options.output, r.name);
        std::optional<ExportFiles> files =
            openExportFiles(exportRequestFor(song, options, io, r.path), error);
        if (!files) return false;
        r.sound = std::move(files->sound);
    }
    return true;
}

// The kept files completed, the others dropped; what was written and what was silent said.
int finishOutputs(std::vector<StemRender>& renders, const ProgramIo& io) {
    int status = kExitOk;
    std::vector<std::string> written, silent;
    for (StemRender& r : renders) {
        if (!r.keep()) {
            r.sound.reset(); // its new version goes; an old file of that name stays
            silent.push_back(r.name);
            continue;
        }
        std::string error;
        if (finishRender({r.sound.get(), nullptr}, r.samples, error) != RenderOutcome::Done) {
            complain(io, error);
            status = kExitFailure;
        } else if (!r.isMix()) {
            written.push_back(r.name);
        }
    }
    const std::string& mix = renders.front().path;
    complain(io, mix + ": the mix and " + std::to_string(written.size()) +
                     (written.size() == 1 ? " stem" : " stems") +
                     (written.empty() ? "" : " (" + listed(written) + ")"));
    if (!silent.empty())
        complain(io, "no stem for " + listed(silent) + ": no note of theirs sounds");
    return status;
}
} // namespace

int stemsCommand(const SongInput& song, const Options& options, const ProgramIo& io) {
    const pc::QuitSignals signals; // from here on an interrupt ends the renders cleanly
    const RigSettings settings = rigSettingsWithMutes(song, options, io, true);
    std::vector<StemRender> renders =
        stemRenders(trackGroupsOfFile(song.bytes), settings.mutedChannels);
    std::string error;
    if (!openOutputs(song, options, io, renders, error)) {
        if (pc::QuitSignals::requested())
            return interruptedRender(io, options.output + " and its stems are left as they were");
        complain(io, error);
        return kExitFailure;
    }
    const RenderPlan plan = planFor(measureSong(song.bytes, settings), options);
    for (StemRender& r : renders) r.sound->announceFrames(plan.totalSamples);

    const uint64_t total = plan.totalSamples * renders.size();
    ProgressBar bar(io, total);
    const bool complete = renderAll(song.bytes, settings, plan, renders,
                                    std::thread::hardware_concurrency(), [&](uint64_t done) {
                                        bar.update(done);
                                        return !pc::QuitSignals::requested();
                                    });
    if (complete) bar.update(total, true);
    bar.close();
    if (!complete)
        return interruptedRender(io, options.output + " and its stems are left as they were");
    return finishOutputs(renders, io);
}

} // namespace marvolt::mvtplay
