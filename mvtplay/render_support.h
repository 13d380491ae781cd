// What every render to files shares: the plan from the song's length, the export request for
// one path, the progress line on standard error, the message of an interrupted render.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "mvtplay/export_files.h"
#include "mvtplay/mvtplay_program.h"
#include "mvtplay/options.h"
#include "mvtplay/playback_rig.h"
#include "mvtplay/renderer.h"
#include "mvtplay/song_input.h"
#include "mvtplay/song_length.h"

namespace marvolt::mvtplay {

// The progress line on standard error, redrawn at most ten times a second, when that is a
// terminal: the share done, the song time, the time taken and an estimate of what is left.
class ProgressBar {
  public:
    // `total` samples at the chip's rate; a job of several renders counts them all.
    ProgressBar(const ProgramIo& io, uint64_t total) : io_(io), total_(total) {}

    void update(uint64_t done, bool force = false);
    void close();

  private:
    const ProgramIo& io_;
    uint64_t total_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
    bool drawn_ = false;
};

RenderPlan planFor(const SongLength& length, const Options& options);

ExportRequest exportRequestFor(const SongInput& song, const Options& options, const ProgramIo& io,
                               const std::string& path);

// "interrupted; WHAT", and the exit code of the signal.
int interruptedRender(const ProgramIo& io, const std::string& what);

} // namespace marvolt::mvtplay
