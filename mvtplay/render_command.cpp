// -o OUT: the output opened first, the length measured, then the render with a progress bar.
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

// The bar on standard error, redrawn at most ten times a second, when that is a terminal.
class ProgressBar {
  public:
    ProgressBar(const ProgramIo& io, uint64_t total) : io_(io), total_(total) {}

    void update(uint64_t done, bool force = false) {
        if (!io_.errIsTerminal) return;
        const auto now = std::chrono::steady_clock::now();
        if (!force && now - lastDrawn_ < kProgressInterval) return;
        lastDrawn_ = now;
        io_.err << "\r" << progressLine(done, total_, 1.0 / pc::OplCard::kSampleRate) << std::flush;
        drawn_ = true;
    }
    void close() {
        if (drawn_) io_.err << "\n" << std::flush;
    }

  private:
    const ProgramIo& io_;
    uint64_t total_ = 0;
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

ExportRequest exportRequestFor(const SongInput& song, const Options& options) {
    ExportRequest r;
    r.format = options.format.value_or(OutputFormat::Wav);
    r.path = options.output;
    r.rate = options.rate.value_or(pc::OplCard::kSampleRate);
    r.chip = options.opl2 ? pc::OplChipType::Opl2 : pc::OplChipType::Opl3;
    r.title = song.title;
    r.composer = song.composer;
    return r;
}
} // namespace

int renderCommand(const SongInput& song, const Options& options, const ProgramIo& io) {
    std::string error;
    std::optional<ExportFiles> files = openExportFiles(exportRequestFor(song, options), error);
    if (!files) {
        io.err << kProgramName << ": " << error << "\n";
        return kExitFailure;
    }
    RigSettings settings = rigSettingsFor(options);
    const RenderPlan plan = planFor(measureSong(song.bytes, settings), options);
    settings.logWrites = files->registers != nullptr;
    PlaybackRig rig(song.bytes, settings);
    rig.start();

    const pc::QuitSignals signals;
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
        io.err << kProgramName << ": interrupted; " << options.output << " not written\n";
        return kExitSignalBase + pc::QuitSignals::signalNumber();
    case RenderOutcome::Failed:
        io.err << kProgramName << ": " << error << "\n";
        return kExitFailure;
    }
    return kExitFailure;
}

} // namespace marvolt::mvtplay
