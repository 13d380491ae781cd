// A machine with the tracker's 64 Patterns, a logging OPL3 card and a temporary directory as
// the DOS current directory, for the song file operations.
#pragma once
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "platform/opl/opl_card.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/shell/tracker.h"
#include "tracker/song/song_reset.h"

namespace marvolt::testing {

// The tracker record's Song and Replay on the machine in scope, with a logging OPL3 card.
class TrackerSongTest : public MachineTest {
  protected:
    TrackerSongTest() {
        for (auto& p : tracker().song.patterns) p = std::make_unique<Pattern>();
        card_.setLogging(true);
    }

    std::vector<Reg> writes() {
        std::vector<Reg> regs;
        for (const pc::OplWrite& w : card_.takeLog()) regs.push_back({w.bank, w.reg, w.value});
        return regs;
    }
    Song& song() { return tracker().song; }
    ReplayState& replay() { return tracker().engine().state; }
    TrackState& state(int track) { return replay().tracks[static_cast<size_t>(track)]; }

    pc::OplCard card_{machine_, pc::OplChipType::Opl3};
};

class SongFileTest : public TrackerSongTest {
  protected:
    SongFileTest() {
        machine_.dos().setCurrentDirectory(dir_.path());
        resetSetupFields(song());
        (void)writes();
    }

    // Copies every field of `from` into the tracker's Song.
    void putSong(const Song& from) {
        Song& to = song();
        for (int p = 0; p < kPatterns; ++p) to.pattern(p) = *from.patterns[static_cast<size_t>(p)];
        to.orderList = from.orderList;
        to.lastOrder = from.lastOrder;
        to.instruments = from.instruments;
        to.tracks = from.tracks;
        to.settings = from.settings;
        to.name = from.name;
        to.composer = from.composer;
        to.message = from.message;
        to.modified = from.modified;
    }

    std::string statusText(size_t length) { return textAt(3, 14, static_cast<int>(length)); }
    uint8_t statusAttr() { return attrAt(3, 14); }

    TempDir dir_;
};

// Files grow no further than `bytes` while one of these lives: a write beyond fails as on a
// full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace marvolt::testing
