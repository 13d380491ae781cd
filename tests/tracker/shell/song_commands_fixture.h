// A fresh tracker with its 64 Patterns, a logging OPL3 card and a temporary directory as the DOS
// current directory, for the song commands.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/opl/opl_card.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tracker_fixture.h"
#include "tests/tracker/sound/sound_fixture.h"
#include "tracker/song/song_reset.h"

namespace marvolt::testing {

class SongCommandsTest : public TrackerTest {
  protected:
    SongCommandsTest() {
        for (auto& p : song().patterns) p = std::make_unique<Pattern>();
        card_.setLogging(true);
        machine().dos().setCurrentDirectory(dir_.path());
        resetSetupFields(song());
    }

    // The writes since the last call.
    std::vector<Reg> writes() {
        std::vector<Reg> regs;
        for (const pc::OplWrite& w : card_.takeLog()) regs.push_back({w.bank, w.reg, w.value});
        return regs;
    }

    Song& song() { return app().song; }
    EditorState& editor() { return app().editor; }
    ReplayState& replay() { return app().replay.state; }
    TrackState& state(int track) { return replay().tracks[static_cast<size_t>(track)]; }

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

    pc::OplCard card_{machine(), pc::OplChipType::Opl3};
    TempDir dir_;
};

} // namespace marvolt::testing
