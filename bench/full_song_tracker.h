// A tracker on an emulated PC with an OPL3 card, holding the largest song (see full_song.h), and
// a scratch directory of its own that goes with it: for the benchmarks that save, load or copy a
// whole song.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "bench/full_song.h"
#include "platform/machine.h"
#include "platform/opl/opl_card.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt::bench {

struct FullSongTracker {
    explicit FullSongTracker(const std::string& scratchName)
        : directory(std::filesystem::temp_directory_path() / scratchName) {
        for (auto& p : app.song.patterns) p = std::make_unique<Pattern>();
        fillSong(app.song);
        std::filesystem::create_directories(directory);
    }
    ~FullSongTracker() {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    FullSongTracker(const FullSongTracker&) = delete;
    FullSongTracker& operator=(const FullSongTracker&) = delete;

    const std::filesystem::path directory;
    pc::Machine machine;
    pc::OplCard card{machine, pc::OplChipType::Opl3};
    TrackerApp app{machine};
};

} // namespace marvolt::bench
