// -o OUT: the output opened first, the length measured, then the render with a progress line.
#include <chrono>
#include <cmath>

#include "mvtplay/commands.h"
#include "mvtplay/display_text.h"
#include "mvtplay/export_files.h"
#include "mvtplay/renderer.h"
#include "mvtplay/song_length.h"
#include "platform/terminal/quit_signals.h"

namespace marvolt::mvtplay {

namespace {
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

uint64_t chipSamples(double seconds) {
    return static_cast<uint64_t>(std::llround(seconds * pc::OplCard::kSampleRate));
}

// The progress line on standard error, redrawn at most ten times a second, when that is a
// terminal: the share done, the song time, the time taken and an estimate of what is left.
class ProgressBar {
  public:
    ProgressBar(const ProgramIo& io, uint64_t total) : io_(io), total_(total) {}

    void update(uint64_t done, bool force = false) {
        if (!io_.errIsTerminal) return;
        const auto now = std::chrono::steady_clock::now();
        if (!force && now - lastDrawn_ < kProgressInterval) return;
        lastDrawn_ = now;
        const double elapsed = std::chrono::duration<double>(now - start_).count();
        io_.err << "\r" << progressLine(done, total_, 1.0 / pc::OplCard::kSampleRate, elapsed)
                << "\x1b[K" << std::flush;
        drawn_ = true;
    }
    void close() {
        if (drawn_) io_.err << "\n" << std::flush;
    }

  private:
    const ProgramIo& io_;
    uint64_t total_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
    bool drawn_ = false;
};

RenderPlan planFor(const SongLength& length, const Options& options) {
    RenderPlan plan;
    plan.totalSamples = length.samples;
    if (options.seconds)
        plan.totalSamples = std::min(plan.totalSamples, chipSamples(*options.seconds));
    plan.fadeSamples = chipSamples(options.fadeSeconds);
    return plan;
}

std::string shownOutput(const Options& options) {
    return options.output == kStandardOutputName ? "standard output" : options.output;
}

ExportRequest exportRequestFor(const SongInput& song, const Options& options, const ProgramIo& io) {
    ExportRequest r;
    r.format = options.format.value_or(OutputFormat::Wav);
    r.path = options.output;
    r.rate = options.rate.value_or(pc::OplCard::kSampleRate);
    r.chip = options.opl2 ? pc::OplChipType::Opl2 : pc::OplChipType::Opl3;
    r.title = song.title;
    r.composer = song.composer;
    r.beforeWaiting = [&io, &options] {
        complain(io, options.output + ": waiting for a program to read this FIFO");
    };
    return r;
}

int interrupted(const ProgramIo& io, const Options& options, bool streamed) {
    complain(io, "interrupted; " + shownOutput(options) +
                     (streamed ? " is cut short" : " is left as it was"));
    const int signal = pc::QuitSignals::signalNumber();
    return kExitSignalBase + (signal != 0 ? signal : 2);
}
} // namespace

int renderCommand(const SongInput& song, const Options& options, const ProgramIo& io) {
    if (options.output == kStandardOutputName && io.outIsTerminal) {
        complain(io, "standard output is a terminal: send it to a file or a player (| aplay)");
        return kExitFailure;
    }
    const pc::QuitSignals signals; // from here on an interrupt ends the render cleanly
    std::string error;
    std::optional<ExportFiles> files = openExportFiles(exportRequestFor(song, options, io), error);
    if (!files) {
        if (pc::QuitSignals::requested()) return interrupted(io, options, false);
        complain(io, error);
        return kExitFailure;
    }
    RigSettings settings = rigSettingsFor(options);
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
    case RenderOutcome::Interrupted: return interrupted(io, options, files->streamsAsItGoes);
    case RenderOutcome::Failed: complain(io, error); return kExitFailure;
    }
    return kExitFailure;
}

} // namespace marvolt::mvtplay
