// The shared parts of the renders to files.
#include "mvtplay/render_support.h"

#include <cmath>

#include "mvtplay/display_text.h"
#include "mvtplay/options.h"
#include "platform/terminal/quit_signals.h"

namespace marvolt::mvtplay {

namespace {
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

uint64_t chipSamples(double seconds) {
    return static_cast<uint64_t>(std::llround(seconds * pc::OplCard::kSampleRate));
}
} // namespace

void ProgressBar::update(uint64_t done, bool force) {
    if (!io_.errIsTerminal) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastDrawn_ < kProgressInterval) return;
    lastDrawn_ = now;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    io_.err << "\r" << progressLine(done, total_, 1.0 / pc::OplCard::kSampleRate, elapsed)
            << "\x1b[K" << std::flush;
    drawn_ = true;
}

void ProgressBar::close() {
    if (drawn_) io_.err << "\n" << std::flush;
}

RenderPlan planFor(const SongLength& length, const Options& options) {
    RenderPlan plan;
    plan.totalSamples = length.samples;
    if (options.seconds)
        plan.totalSamples = std::min(plan.totalSamples, chipSamples(*options.seconds));
    plan.fadeSamples = chipSamples(options.fadeSeconds);
    return plan;
}

ExportRequest exportRequestFor(const SongInput& song, const Options& options, const ProgramIo& io,
                               const std::string& path) {
    ExportRequest r;
    r.format = options.format.value_or(OutputFormat::Wav);
    r.path = path;
    r.rate = options.rate.value_or(pc::OplCard::kSampleRate);
    r.chip = options.opl2 ? pc::OplChipType::Opl2 : pc::OplChipType::Opl3;
    r.title = song.title;
    r.composer = song.composer;
    r.beforeWaiting = [&io, path] {
        complain(io, path + ": waiting for a program to read this FIFO");
    };
    return r;
}

int interruptedRender(const ProgramIo& io, const std::string& what) {
    complain(io, "interrupted; " + what);
    const int signal = pc::QuitSignals::signalNumber();
    return kExitSignalBase + (signal != 0 ? signal : 2);
}

} // namespace marvolt::mvtplay
